#pragma once

#include "platform/Script.h"

/// Switches UI input off and on through the app's EventSystemBlocker, for animations and the
/// action lists of layouts.
class Blocking : public Script {
public:
    void OffUIInput();
    void OnUIInput();
};
