#pragma once

#include "platform/ui/PointerEventData.h"

/// Implemented by UI scripts that take pointer events. A press goes to the topmost active element
/// under the pointer that has a PointerHandler (and is not behind a raycast-blocking graphic); the
/// drags, the release and the click of that press go to the same element. A click follows a
/// release over the element that got the press.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnDrag(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerClick(const PointerEventData& /*e*/) {}
};
