#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Script.h"

/// Sign-in provider by the device's unique identifier, with the name of the operating system.
class LoginUUID : public Script {
public:
    /// Operating-system names as a back-end receives them.
    class DeviceOS {
    public:
        static constexpr std::string_view android = "Android";
        static constexpr std::string_view ios = "iOS";
    };

    static constexpr const char* kNoUUID = "Не удалось получить UUID";

    /// Receives the device identifier and the operating-system name.
    std::function<void(const std::string& uuid, const std::string& os)> OnGetUUID;
    /// Receives the message for the player; none: failures are silent.
    std::function<void(const std::string& message)> OnError;

    /// Reads the device identifier; exactly one of the two callbacks runs, at once. "iOS" on an
    /// iPhone or iPad, "Android" everywhere else.
    void AuthUUID(std::function<void(const std::string& uuid, const std::string& os)> onGetUUID,
                  std::function<void(const std::string& message)> onError);

private:
    void CallError(const std::string& messageError);
};
