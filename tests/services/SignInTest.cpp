// The sign-in providers against the local games service, configured per case from a profile.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "services/AuthType.h"
#include "services/CurrentAuth.h"
#include "services/Leaderboard.h"
#include "services/LoginGPG.h"
#include "services/LoginUUID.h"
#include "tests/services/ServicesFixture.h"

namespace {

// Wraps the games settings in an Android profile, the platform on which these tests expect the
// games sign-in to go ahead.
nlohmann::json Android(nlohmann::json games) {
    return {{"platform", "android"}, {"games", std::move(games)}};
}

/// One AuthLogin and everything it answered.
struct GpgFixture : ServicesFixture {
    LoginGPG* login = nullptr;
    // Both lists grow across repeated AuthLogin calls, so tests compare their sizes to see how
    // many answers came.
    std::vector<std::string> codes, errors;

    explicit GpgFixture(nlohmann::json profile) : ServicesFixture(std::move(profile)) {
        login = SceneObject::Create("Login")->AddScript<LoginGPG>();
    }
    // The callbacks capture this fixture and may run in a later frame, so it must outlive any
    // answer still pending.
    void AuthLogin() {
        login->AuthLogin([this](const std::string& c) { codes.push_back(c); },
                         [this](const std::string& e) { errors.push_back(e); });
    }
    LocalGamesService& games() { return services->games; }
    // No log line may carry a credential the service issued.
    void ExpectNotLogged(const std::string& secret) const {
        // An empty secret would be found at position 0 of every line and make each one look like a
        // leak, so the check stops here.
        ASSERT_FALSE(secret.empty());
        for (const auto& l : lines) EXPECT_EQ(l.find(secret), std::string::npos) << l;
    }
};

// Covers Android without the app, iOS, and a profile that names no platform. All three take the
// same early exit.
TEST(LoginGPG, WithoutTheGamesAppTheFirstMessageComesAtOnceAndNothingIsAsked) {
    for (const nlohmann::json& profile : {Android({{"gamesAppInstalled", false}}),
                                          nlohmann::json{{"platform", "ios"}}, nlohmann::json::object()}) {
        GpgFixture f(profile);
        f.AuthLogin();
        // Checked before any Step: this error is delivered inside the AuthLogin call itself. The
        // five frames that follow show that no second answer trails in.
        EXPECT_EQ(f.errors, std::vector<std::string>{LoginGPG::kNoGamesApp}) << profile.dump();
        f.Step(5);
        EXPECT_EQ(f.errors.size(), 1u);
        EXPECT_TRUE(f.codes.empty());
        EXPECT_TRUE(f.Logged("Is Play Games installed: False"));
        // The counters are summed, so a single activation, authentication or code request is
        // enough to fail the check.
        EXPECT_EQ(f.games().activations() + f.games().authentications() + f.games().codeRequests(), 0)
            << profile.dump();
        EXPECT_TRUE(ServiceLog::Calls().empty());
    }
}

struct SignInCase {
    const char* name;
    nlohmann::json games;
    int codes;               // OnGetAuthCode calls
    const char* error;       // the one OnError message, or nullptr
    const char* loggedLine;  // a line the path must write
};

// The last two rows differ on purpose: a null authCode ends in kNoAuthCode, while the "empty"
// setting still counts as an answer and reaches the success callback once.
TEST(LoginGPG, EachOutcomeEndsInExactlyOneCallback) {
    const SignInCase cases[] = {
        {"signs in", {{"userName", "Mira"}}, 1, nullptr, "Silently signed in! Welcome Mira"},
        {"cancelled",
         {{"signIn", "fails"}},
         0,
         LoginGPG::kSignInFailed,
         "Oh... we're not signed in. + Sign-in was cancelled"},
        {"no code", {{"authCode", nullptr}}, 0, LoginGPG::kNoAuthCode, "Authcode is NULL"},
        {"empty code", {{"authCode", "empty"}}, 1, nullptr, "localUser.id local-player"},
    };
    for (const SignInCase& c : cases) {
        GpgFixture f(Android(c.games));
        f.AuthLogin();
        // Unlike the exit without the games app, these paths answer only once frames have run.
        EXPECT_TRUE(f.codes.empty() && f.errors.empty())
            << c.name << ": nothing may answer before the sign-in";
        f.Step(10);
        EXPECT_EQ(static_cast<int>(f.codes.size()), c.codes) << c.name;
        if (c.error)
            EXPECT_EQ(f.errors, std::vector<std::string>{c.error}) << c.name;
        else
            EXPECT_TRUE(f.errors.empty()) << c.name;
        EXPECT_TRUE(f.Logged(c.loggedLine)) << c.name;
        EXPECT_EQ(f.games().activations(), 1) << c.name;
        EXPECT_EQ(f.games().authentications(), 1) << c.name;
    }
}

TEST(LoginGPG, CodesAndTokensStayOutOfTheLog) {
    GpgFixture f(Android(nlohmann::json::object()));
    f.AuthLogin();
    f.Step(5);
    ASSERT_EQ(f.codes.size(), 1u);
    EXPECT_FALSE(f.codes[0].empty());
    f.ExpectNotLogged(f.codes[0]);
    std::optional<std::string> token = f.games().IdToken();
    ASSERT_TRUE(token.has_value());
    f.ExpectNotLogged(*token);
    // Read before the second AuthLogin, which would add its own calls. The exact list also shows
    // that the recorded calls carry neither the code nor the token.
    EXPECT_EQ(ServiceLog::Calls(), (std::vector<std::string>{"games.Activate", "games.Authenticate",
                                                             "games.GetAnotherServerAuthCode"}));
    // A second request gets a fresh code: none is kept to be handed out again.
    f.AuthLogin();
    f.Step(5);
    ASSERT_EQ(f.codes.size(), 2u);
    // Two different codes prove that the second request went back to the service.
    EXPECT_NE(f.codes[0], f.codes[1]);
}

TEST(LoginGPG, AnAlreadySignedInPlayerGetsANewCodeWithoutASecondSignIn) {
    GpgFixture f(Android(nlohmann::json::object()));
    // Creating the leaderboard starts a sign-in of its own, which the three frames below let
    // finish. AuthLogin then finds the player authenticated.
    Leaderboard::instance();  // the launch sign-in
    f.Step(3);
    ASSERT_TRUE(f.games().IsAuthenticated());
    ASSERT_EQ(f.games().authentications(), 1);
    f.AuthLogin();
    f.Step(5);
    EXPECT_TRUE(f.Logged("We're already signed in"));
    EXPECT_FALSE(f.Logged("Silently signed in! Welcome Local Player"));
    // The count stays at the leaderboard's one sign-in, while the single code request belongs to
    // AuthLogin.
    EXPECT_EQ(f.games().authentications(), 1);
    EXPECT_EQ(f.games().codeRequests(), 1);
    EXPECT_EQ(f.codes.size(), 1u);
    EXPECT_TRUE(f.errors.empty());
}

// The callbacks belong to the login object, not to a single request. Both sign-ins fail after the
// second call has replaced the callbacks, so the later caller hears kSignInFailed twice and the
// first hears nothing.
TEST(LoginGPG, ALaterCallTakesOverTheAnswersStillOnTheirWay) {
    GpgFixture f(Android({{"signIn", "fails"}}));
    f.AuthLogin();
    std::vector<std::string> later;
    f.login->AuthLogin([](const std::string&) {}, [&](const std::string& e) { later.push_back(e); });
    f.Step(5);
    EXPECT_TRUE(f.errors.empty());
    EXPECT_EQ(later, (std::vector<std::string>{LoginGPG::kSignInFailed, LoginGPG::kSignInFailed}));
}

// Rows without an identifier leave os null too, since only the error message is compared for them.
struct UuidCase {
    nlohmann::json profile;
    const char* uuid;  // nullptr: the error
    const char* os;
};

// Desktop reports "Android" as its system name, so just the iOS row gets "iOS". An empty
// identifier and a null one lead to the same error.
TEST(LoginUUID, IdentifierWithTheSystemNameOrTheMessage) {
    const UuidCase cases[] = {
        {{{"platform", "ios"}, {"uniqueId", "A1-B2"}}, "A1-B2", "iOS"},
        {{{"platform", "android"}, {"uniqueId", "A1-B2"}}, "A1-B2", "Android"},
        {{{"platform", "desktop"}, {"uniqueId", "A1-B2"}}, "A1-B2", "Android"},
        {{{"platform", "android"}, {"uniqueId", ""}}, nullptr, nullptr},
        {{{"platform", "ios"}, {"uniqueId", nullptr}}, nullptr, nullptr},
    };
    for (const UuidCase& c : cases) {
        ServicesFixture f(c.profile);
        auto* login = SceneObject::Create("Login")->AddScript<LoginUUID>();
        std::vector<std::string> got, errors;
        // No Step follows: the answer must arrive inside this call, for the results are checked
        // right after it.
        login->AuthUUID(
            [&](const std::string& id, const std::string& os) {
                got = {id, os};
            },
            [&](const std::string& e) { errors.push_back(e); });
        if (c.uuid) {
            EXPECT_EQ(got, (std::vector<std::string>{c.uuid, c.os})) << c.profile.dump();
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_TRUE(got.empty()) << c.profile.dump();
            EXPECT_EQ(errors, std::vector<std::string>{LoginUUID::kNoUUID});
        }
    }
}

TEST(CurrentAuth, EmptyOnFirstLaunchThenTheStoredMethod) {
    ServicesFixture f;
    EXPECT_EQ(CurrentAuth::lastLogin(), AuthType::none);
    CurrentAuth::SetValue(AuthType::gpg);
    EXPECT_EQ(CurrentAuth::lastLogin(), "bygooglegs");
    // Reads the key straight from the store, which shows that SetValue writes through and doesn't
    // just keep the method in memory.
    EXPECT_EQ(f.store.GetString("currentAuthType"), "bygooglegs");
}

}  // namespace
