#pragma once

#include "platform/Script.h"
#include "platform/Vec2.h"

/// The invisible marker that the character chases. The touch area moves it by drag steps; it stays
/// inside a band of the view (local space of the camera-borne parent it shares with the character,
/// world units). Only x and y are ever changed.
class Cursor : public Script {
public:
    float minY = -5;   // lower bound of the band, exclusive (world units)
    float maxY = 3;    // upper bound of the band, exclusive (world units)
    float deltaX = 1;  // |x| must stay below this; replaced at creation by the view's half-width

    /// Moves by a drag step scaled by the bad and reverse control factors. An axis whose step would
    /// reach or cross its bound is dropped (not clamped); the other axis still moves.
    void Move(Vec2 direction);

    /// Creation: deltaX = -minY x screen width / screen height, also stored as
    /// GlobalValues::widthGameScreen.
    void OnCreate() override;
};
