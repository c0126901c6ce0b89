#pragma once

#include "platform/Script.h"

/// Quits the app at once when the Android back key is held; does nothing on other platforms.
class BackAndroid : public Script {
public:
    /// Each frame: back key (reported as escape) held on Android quits.
    void OnUpdate() override;
};
