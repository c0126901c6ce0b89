#pragma once

#include <string>
#include <string_view>

/// Where the game's data lives (rooms, terms, art, sounds, configuration): the assets folder
/// installed beside the binary unless --assets names another.
class Assets {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    /// Root joined with a relative path such as "rooms/room_03.tmj".
    static std::string Path(std::string_view relative);
};
