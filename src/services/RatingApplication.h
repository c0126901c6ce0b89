#pragma once

#include <string>

#include "platform/Script.h"

/// The rating button of the menu: opens the game's page in the store app, where the player can
/// leave a rating.
class RatingApplication : public Script {
public:
    /// Store-app link prefix, followed directly by the application's package identifier.
    std::string google = "market://details?id=";
    /// App Store link prefix, to be followed by the app's numeric store identifier. Kept as data
    /// for an iOS build; no operation reads it, so every platform opens the `google` link.
    std::string appstore = "itms-apps://itunes.apple.com/app/id";

    /// Bound to the rating button: asks the system to open `google` + the package identifier.
    void OpenRatingURL();
};
