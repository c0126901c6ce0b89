/*
 * Keeps a list of created cameras and converts points between world units and screen pixels around
 * the camera's position; its rotation plays no part.
 */
#include "platform/world2d/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/SceneObject.h"

namespace {
std::vector<Camera*> gCameras;
}

Camera* Camera::main() {
    // The camera created last wins; once it goes, the one before it takes over.
    return gCameras.empty() ? nullptr : gCameras.back();
}

// A scene torn down with its engine destroys its scripts without OnDestroy: leave the list here too.
Camera::~Camera() {
    std::erase(gCameras, this);
}

void Camera::OnCreate() {
    gCameras.push_back(this);
}
void Camera::OnDestroy() {
    std::erase(gCameras, this);
}

Vec2 Camera::WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const {
    Vec3 c = object().worldPosition();
    float ppu = PixelsPerUnit(screenHeight);
    // Screen y grows downwards: at height 600 and 50 pixels per unit, 2 units above the camera
    // gives 300 - 100 = 200.
    return {screenWidth * 0.5f + (world.x - c.x) * ppu, screenHeight * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const {
    Vec3 c = object().worldPosition();
    float ppu = PixelsPerUnit(screenHeight);
    // Undoes WorldToScreen for the same screen size; PixelsPerUnit must not be zero.
    return {c.x + (screen.x - screenWidth * 0.5f) / ppu, c.y - (screen.y - screenHeight * 0.5f) / ppu};
}
