#include "world/LayerController.h"

int LayerController::GetLayer(float posY) {
    // Truncation toward zero, not flooring: band 0 covers -0.2 < y < 0.2.
    return static_cast<int>(posY / stepLayer);
}
