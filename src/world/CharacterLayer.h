#pragma once

#include <vector>

#include "platform/Script.h"
#include "world/ElementCharacter.h"

/// Drawing order of a multi-sprite skin: every part sorts in the band of the skin's height, offset
/// by its own `baseLayer`.
class CharacterLayer : public Script {
public:
    std::vector<ElementCharacter> spriteElement;            // the body parts (also blinked after a hit)
    std::vector<ElementCharacter> additionalSpriteElement;  // attachments, same rule

    /// Each frame the transform has moved: order = 300 - 6 * band + baseLayer for every part.
    void OnUpdate() override;
};
