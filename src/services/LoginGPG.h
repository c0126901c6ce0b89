#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Script.h"

/// Sign-in provider of the games service on Android: gives a caller a fresh server authorisation
/// code with which a back-end can identify the player. Every failure ends in one Russian message
/// for the player (a guest account is used instead); the code itself is never logged.
class LoginGPG : public Script {
public:
    /// Receives the server authorisation code. A credential: hand it to the back-end only.
    std::function<void(const std::string& code)> OnGetAuthCode;
    /// Receives the message for the player; none: failures are silent.
    std::function<void(const std::string& message)> OnError;

    static constexpr const char* kNoGamesApp =
        "Внимание! На устройстве отсутствует Google Play! Будет использована гостевая учетная запись.";
    static constexpr const char* kSignInFailed =
        "Не удалось авторизоваться в Google Play. Будет использована гостевая учетная запись.";
    static constexpr const char* kNoAuthCode =
        "Не удалось получить код авторизации от Google Play! Будет использована гостевая учетная запись.";

    /// Obtains a fresh server authorisation code: exactly one of the two callbacks runs, at once
    /// when the games app is missing, otherwise after the sign-in. A later call replaces the
    /// callbacks, so answers still on their way go to the new ones.
    void AuthLogin(std::function<void(const std::string& code)> onGetAuthCode,
                   std::function<void(const std::string& message)> onError);
    /// Signs in when needed and asks for the code (reached through AuthLogin).
    void TrySilentSignIn();

private:
    bool IsPlayServicesAvailable();
    void ActivateGPG();
    void OnAuthenticated(bool success, const std::string& message);
    void RequestAuthCode();
    void OnAuthCode(std::optional<std::string> code);
    void CallError(const std::string& messageError);
};
