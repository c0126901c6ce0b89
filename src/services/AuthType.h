#pragma once

#include <string_view>

/// The sign-in methods, named as a back-end receives them.
class AuthType {
public:
    static constexpr std::string_view none = "";           // no sign-in yet
    static constexpr std::string_view uuid = "byuuid";     // the device's unique identifier
    static constexpr std::string_view gpg = "bygooglegs";  // the games service on Android
    static constexpr std::string_view gc = "byapplegc";    // the games service on iOS
    static constexpr std::string_view token = "bytoken";   // a token
};
