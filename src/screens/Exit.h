#pragma once

#include "platform/Script.h"

/// A quit action for a button.
class Exit : public Script {
public:
    void QuitApplication();
};
