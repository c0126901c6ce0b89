#include "world/ViewCover.h"

#include <algorithm>

#include "platform/Device.h"
#include "platform/world2d/SpriteRenderer.h"

void ViewCover::OnCreate() {
    Fit();
}

void ViewCover::OnUpdate() {
    Fit();
}

void ViewCover::Fit() {
    const Device& device = Device::Current();
    if (!target || aspect <= 0 || device.ScreenHeight() <= 0) return;
    float viewWidth =
        viewHeight * static_cast<float>(device.ScreenWidth()) / static_cast<float>(device.ScreenHeight());
    // The smallest size of the picture's shape that holds the whole view.
    float height = std::max(viewHeight, viewWidth / aspect);
    target->size = {height * aspect, height};
}
