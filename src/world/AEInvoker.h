#pragma once

#include <functional>
#include <vector>

#include "platform/Script.h"

/// Lets an animation fire one of several configured action lists by number.
class AEInvoker : public Script {
public:
    using ActionList = std::vector<std::function<void()>>;
    std::vector<ActionList> nextAnim;  // layout value

    /// Fires list `id` in order; ids outside the list or empty entries do nothing.
    void PlayNextAnimation(int id);
};
