#pragma once

#include <random>
#include <string>
#include <string_view>

/// Credentials the stand-ins issue (server authorisation codes, id tokens, registration tokens):
/// long, random and fresh each time, like the real services' ones, so no test or file can come to
/// rely on a value. They come from the system's entropy, never from the game's seeded generator,
/// whose sequence must stay the same for a seed.
class LocalCredential {
public:
    static std::string Mint(std::string_view prefix) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::random_device entropy;
        std::string out(prefix);
        for (int i = 0; i < 48; ++i) out += kDigits[entropy() % 16];
        return out;
    }
};
