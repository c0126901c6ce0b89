#pragma once

#include <functional>

#include "platform/Script.h"

class Collider;

/// Relay on the character's body collider: forwards every contact begin and end.
class CharColider : public Script {
public:
    std::function<void(Collider&)> OnEnter;  // set by the character; empty = ignored
    std::function<void(Collider&)> OnExit;

    void OnTriggerBegin(Collider& other) override;
    void OnTriggerEnd(Collider& other) override;
};
