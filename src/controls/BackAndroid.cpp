/*
 * Tests the platform before the key, so holding escape elsewhere has no effect here.
 */
#include "controls/BackAndroid.h"

#include "platform/Device.h"
#include "platform/input/Input.h"

void BackAndroid::OnUpdate() {
    Device& device = Device::Current();
    if (device.GetPlatform() != Device::Platform::Android) return;
    if (Input::GetKey(Input::Key::Escape)) device.Quit();
}
