#pragma once

#include <cstdint>
#include <string>

/// The identity proof of the iOS games service, as a back-end would check it. A record only:
/// nothing in the game fills it yet.
struct AGC {
    std::string PublicKeyUrl;
    uint64_t timestamp = 0;
    std::string signature;
    std::string salt;
    std::string playerID;
    std::string alias;
    std::string bundleID;
};
