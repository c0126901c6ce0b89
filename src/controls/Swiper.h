#pragma once

#include <functional>
#include <vector>

#include "platform/Script.h"
#include "platform/Vec2.h"
#include "platform/ui/PointerHandler.h"

/// Turns a horizontal swipe over its area into a swipe-left or swipe-right action. Only the
/// horizontal travel between press and release counts; 20 pixels or less fires nothing.
class Swiper : public Script, public PointerHandler {
public:
    std::vector<std::function<void()>> SwipeLeft;   // layout value
    std::vector<std::function<void()>> SwipeRight;  // layout value
    Vec2 startPosition;                             // pointer position at the last press (pixels)

    static constexpr float threshold = 20;  // pixels of horizontal travel that must be exceeded

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
};
