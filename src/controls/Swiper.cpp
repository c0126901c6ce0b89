#include "controls/Swiper.h"

#include <cmath>

void Swiper::OnPointerDown(const PointerEventData& e) {
    startPosition = e.position;
}

void Swiper::OnPointerUp(const PointerEventData& e) {
    const float travel = e.position.x - startPosition.x;
    if (std::fabs(travel) <= threshold) return;
    // Copied: an action may change the lists (a page switch rebuilding its swiper).
    auto actions = travel > 0 ? SwipeRight : SwipeLeft;
    for (auto& action : actions)
        if (action) action();
}
