/*
 * Builds the store link by plain concatenation, so `google` must end exactly where the package
 * identifier begins.
 */
#include "services/RatingApplication.h"

#include "platform/Device.h"

void RatingApplication::OpenRatingURL() {
    Device& device = Device::Current();
    device.OpenURL(google + device.PackageId());
}
