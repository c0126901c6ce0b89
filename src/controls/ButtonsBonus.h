#pragma once

#include "platform/Script.h"

class MultiImageButton;

/// One group of the three power-up buttons shown during a run. The run controller shows one group
/// (the side the player chose) and in it the buttons whose upgrade was bought; the buttons' objects
/// are the group's children "magnitBtn", "invulnerabilityBtn" and "slowtimeBtn".
class ButtonsBonus final : public Script {
public:
    MultiImageButton* magnitBtn = nullptr;           // starts the magnet
    MultiImageButton* invulnerabilityBtn = nullptr;  // starts the shield
    MultiImageButton* slowtimeBtn = nullptr;         // starts slow time
};
