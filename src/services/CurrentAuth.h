#pragma once

#include <string>
#include <string_view>

/// The sign-in method used last (an AuthType value), kept in the store under "currentAuthType"
/// so that it survives restarts.
class CurrentAuth {
public:
    /// The key is this class's own literal; the key table lists it without a field.
    static constexpr std::string_view key = "currentAuthType";

    /// The method used last; AuthType::none (the empty string) until one was set.
    static std::string lastLogin();
    /// Remembers `_value` as the method used last.
    static void SetValue(std::string_view _value);
};
