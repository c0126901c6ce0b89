#pragma once

#include <string>

/// `--sign-in gpg|uuid`: runs one sign-in provider at launch, as a back-end's login screen would,
/// so that each path can be seen in a headless run. The outcome goes to the run's service calls
/// ("signin.OnGetAuthCode", "signin.OnGetUUID" or "signin.OnError") and to the log (the message
/// for the player; never the code or the identifier). A success is remembered as the method used
/// last (CurrentAuth).
class SignInRun {
public:
    /// `method`: "gpg" or "uuid". The provider lives on an object that survives scene loads.
    static void Start(const std::string& method);
};
