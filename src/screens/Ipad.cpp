/*
 * At creation, adds the shift on a 2048 x 1536 screen (ratio 1.33) but not on 1920 x 1080 (1.78).
 */
#include "screens/Ipad.h"

#include "platform/Device.h"
#include "platform/SceneObject.h"

void Ipad::OnCreate() {
    const Device& d = Device::Current();
    if (d.ScreenHeight() <= 0) return;
    float ratio = static_cast<float>(d.ScreenWidth()) / static_cast<float>(d.ScreenHeight());
    if (ratio <= 1.4f) object().SetLocalPosition(object().localPosition() + shift);
}
