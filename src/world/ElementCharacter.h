#pragma once

class SpriteRenderer;

/// One sprite part of a skin and its drawing offset inside the skin's sorting band.
struct ElementCharacter {
    SpriteRenderer* spriteRenderer = nullptr;
    int baseLayer = 0;  // 0..5, so a part never reaches into the neighbouring band
};
