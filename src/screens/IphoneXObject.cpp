/*
 * At creation, adds the shift on a 2400 x 1080 screen (ratio 2.22) but not on 1920 x 1080 (1.78).
 */
#include "screens/IphoneXObject.h"

#include "platform/Device.h"
#include "platform/SceneObject.h"

void IphoneXObject::OnCreate() {
    const Device& d = Device::Current();
    if (d.ScreenHeight() <= 0) return;
    float ratio = static_cast<float>(d.ScreenWidth()) / static_cast<float>(d.ScreenHeight());
    if (ratio >= 2.0f) object().SetLocalPosition(object().localPosition() + shift);
}
