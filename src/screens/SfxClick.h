#pragma once

#include "platform/Script.h"
#include "platform/ui/PointerHandler.h"

/// Makes its UI element play the click effect (sound 0) when clicked.
class SfxClick : public Script, public PointerHandler {
public:
    void OnPointerClick(const PointerEventData& e) override;
};
