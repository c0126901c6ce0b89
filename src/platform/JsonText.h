#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// Parses JSON from the game's data files without ever throwing or recursing without bound: a
/// pre-scan refuses nesting deeper than kMaxDepth and numbers that do not fit a double before the
/// recursive parser sees the text, and every parser error becomes a message with its position.
class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    /// On failure returns false and sets `error` to "line L, column C: reason" (no file name:
    /// the caller knows which file it is).
    static bool Parse(std::string_view text, nlohmann::json& out, std::string* error);
    /// TextFile::Read then Parse; `error` is "PATH: reason" or "PATH: line L, column C: reason".
    static bool ReadFile(const std::string& path, nlohmann::json& out, std::string* error);
};
