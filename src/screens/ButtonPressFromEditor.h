#pragma once

#include <functional>
#include <vector>

#include "platform/Script.h"

/// A relay that fires a configured action list on request.
class ButtonPressFromEditor : public Script {
public:
    using MyEvent = std::vector<std::function<void()>>;
    MyEvent eventSend;  // layout value, fired in order

    void OnPressButton();
};
