/*
 * Runs the chosen sign-in provider on a scene object of its own and turns its callbacks into
 * service records, log lines and the remembered method.
 */
#include "app/SignInRun.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "services/AuthType.h"
#include "services/CurrentAuth.h"
#include "services/LoginGPG.h"
#include "services/LoginUUID.h"

namespace {
void Failed(const std::string& message) {
    ServiceLog::Record("signin.OnError");
    Log::Info("SIGNIN: " + message);
}
}  // namespace

// Any method other than "gpg" takes the uuid branch, so the option check in main is what keeps
// unknown names out. Both branches share Failed, which records the error and leaves CurrentAuth
// unchanged.
void SignInRun::Start(const std::string& method) {
    SceneObject* host = SceneObject::Create("SignIn");
    host->DontDestroyOnLoad();
    if (method == "gpg") {
        host->AddScript<LoginGPG>()->AuthLogin(
            [](const std::string&) {
                ServiceLog::Record("signin.OnGetAuthCode");
                Log::Info("SIGNIN: a server authorisation code arrived");
                CurrentAuth::SetValue(AuthType::gpg);
            },
            Failed);
    } else {
        host->AddScript<LoginUUID>()->AuthUUID(
            [](const std::string&, const std::string& os) {
                ServiceLog::Record("signin.OnGetUUID " + os);
                Log::Info("SIGNIN: the device identifier arrived (" + os + ")");
                CurrentAuth::SetValue(AuthType::uuid);
            },
            Failed);
    }
}
