#include "controls/Cursor.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

void Cursor::OnCreate() {
    const Device& device = Device::Current();
    int width = device.ScreenWidth();
    int height = device.ScreenHeight();
    if (width <= 0 || height <= 0) {
        Log::Error("CONTROLS: screen size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not usable; the cursor band keeps its half-width " + std::to_string(deltaX));
        GlobalValues::widthGameScreen = deltaX;
        return;
    }
    // The half-width of a view whose half-height is -minY, on this screen's aspect ratio.
    deltaX = -minY * static_cast<float>(width) / static_cast<float>(height);
    GlobalValues::widthGameScreen = deltaX;
    Log::Info("CONTROLS: cursor band |x| < " + std::to_string(deltaX) + " world units for a " +
              std::to_string(width) + " x " + std::to_string(height) + " screen");
}

void Cursor::Move(Vec2 direction) {
    const float factor = GameController::badSensitivity * GameController::reverseControl;
    const Vec2 d = direction * factor;
    const Vec3 p = object().localPosition();
    // A step that would reach or cross a bound is dropped on that axis, not clamped to it.
    const float dx = std::fabs(p.x + d.x) < deltaX ? d.x : 0.0f;
    const float y = p.y + d.y;
    const float dy = (minY < y && y < maxY) ? d.y : 0.0f;
    object().SetLocalPosition({p.x + dx, p.y + dy, p.z});
}
