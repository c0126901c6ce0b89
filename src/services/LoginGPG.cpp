/*
 * Obtains a server authorisation code in a chain of steps: check for the games app, activate the
 * service, authenticate unless already signed in, then request the code. The two callbacks stored
 * by AuthLogin are the state the steps share; the chain ends in OnAuthCode with a code or in
 * CallError with a message. The service answers through bound methods, so a callback is read when
 * the answer arrives, not when the request was made.
 */
#include "services/LoginGPG.h"

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/ServiceLog.h"
#include "platform/port/GamesService.h"

void LoginGPG::AuthLogin(std::function<void(const std::string& code)> onGetAuthCode,
                         std::function<void(const std::string& message)> onError) {
    // Both callbacks are stored before the first check, because CallError already reads OnError.
    OnGetAuthCode = std::move(onGetAuthCode);
    OnError = std::move(onError);
    if (!IsPlayServicesAvailable()) {
        CallError(kNoGamesApp);
        return;
    }
    ActivateGPG();
    TrySilentSignIn();
}

// The same check as the leaderboard's, with the same log line: only an Android device can have
// the games app.
bool LoginGPG::IsPlayServicesAvailable() {
    GamesService* games = GamesService::Current();
    bool installed =
        Device::Current().GetPlatform() == Device::Platform::Android && games && games->IsGamesAppInstalled();
    Log::Info(std::string("Is Play Games installed: ") + (installed ? "True" : "False"));
    return installed;
}

void LoginGPG::ActivateGPG() {
    ServiceLog::Record("games.Activate");
    // The pointer is used directly because AuthLogin comes here only after IsPlayServicesAvailable
    // returned true, which requires a current service.
    GamesService::Current()->Activate();
}

void LoginGPG::TrySilentSignIn() {
    GamesService* games = GamesService::Current();
    if (!games) {
        CallError(kNoGamesApp);
        return;
    }
    if (games->IsAuthenticated()) {
        Log::Info("We're already signed in");
        RequestAuthCode();
        return;
    }
    ServiceLog::Record("games.Authenticate");
    games->Authenticate(Bind(&LoginGPG::OnAuthenticated));
}

void LoginGPG::OnAuthenticated(bool success, const std::string& message) {
    if (!success) {
        Log::Info("Oh... we're not signed in. + " + message);
        CallError(kSignInFailed);
        return;
    }
    // The service is looked up again because it may have changed between the request and this
    // answer.
    GamesService* games = GamesService::Current();
    if (!games) {
        CallError(kSignInFailed);
        return;
    }
    Log::Info("Silently signed in! Welcome " + games->LocalUserName());
    Log::Info("localUser.id " + games->LocalUserId());
    RequestAuthCode();
}

void LoginGPG::RequestAuthCode() {
    ServiceLog::Record("games.GetAnotherServerAuthCode");
    // Both callers have just found the service to be non-null.
    GamesService::Current()->GetAnotherServerAuthCode(true, Bind(&LoginGPG::OnAuthCode));
}

void LoginGPG::OnAuthCode(std::optional<std::string> code) {
    if (!code) {
        Log::Info("Authcode is NULL");
        CallError(kNoAuthCode);
        return;
    }
    // An empty code is still an answer of the service: the back-end decides what it is worth.
    if (OnGetAuthCode)
        OnGetAuthCode(*code);
    else
        Log::Error("SIGNIN: AuthLogin was given no code callback; the code is dropped");
}

void LoginGPG::CallError(const std::string& messageError) {
    if (OnError) OnError(messageError);
}
