// Sign-in, push topics and the rating link as the headless build shows them: the real binary runs
// the menu with a device profile per path, and the summary's service calls and the log tell what
// happened.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"

namespace {

// Holds one finished run of the binary. The summary is parsed from standard output while Logged()
// searches standard error, so a test can check the recorded service calls and the log lines
// independently of each other.
struct MenuRun {
    BinaryResult r;
    nlohmann::json summary;
    /// The service calls whose name starts with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        // A summary without a "services" key counts as no calls. value() needs a JSON object,
        // which RunMenu checks.
        for (const auto& c : summary.value("services", nlohmann::json::array()))
            if (c.get<std::string>().rfind(prefix, 0) == 0) out.push_back(c.get<std::string>());
        return out;
    }
    // The added newline ties the match to the end of a log line, so a longer line that merely
    // begins with the text doesn't count. The start is left open, so a prefix before the text is
    // accepted.
    bool Logged(const std::string& line) const { return r.err.find(line + "\n") != std::string::npos; }
};

// Preferences land in work/data, so two calls with the same TempDir act as two launches on one
// device, while a new TempDir acts as a fresh install.
MenuRun RunMenu(const TempDir& work, const nlohmann::json& profile, std::vector<std::string> extra = {}) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // profile before the binary starts.
    std::ofstream(work / "device.json") << profile.dump();
    std::vector<std::string> args = {"--headless",         "--scene",    "menu",
                                     "--frames",           "20",         "--device",
                                     work / "device.json", "--data-dir", work / "data"};
    args.insert(args.end(), extra.begin(), extra.end());
    MenuRun run{RunBinary(args, work.path()), {}};
    EXPECT_EQ(run.r.exitCode, 0) << run.r.err;
    // With exceptions switched off, output that isn't JSON becomes a discarded value, so the check
    // below fails and prints it instead of the parser throwing.
    run.summary = nlohmann::json::parse(run.r.out, nullptr, false);
    EXPECT_TRUE(run.summary.is_object()) << run.r.out;
    return run;
}

// The tap hits the middle of the button: 2560 - 60 - 100 = 2400 and 1440 - 60 - 100 = 1280. The
// finger is down in frame 5 and up in frame 6, well inside the 20 frames of the run.
TEST(OnlineRun, TheRatingButtonTappedOpensTheStorePage) {
    TempDir work;
    // One screen pixel is one canvas unit at 2560 × 1440; the button is 200 units square, 60 from
    // the bottom-right corner.
    std::ofstream(work / "tap.txt") << "5 down 0 2400 1280\n6 up 0 2400 1280\n";
    MenuRun run = RunMenu(work, {{"screen", {2560, 1440}}, {"packageId", "org.example.nightpaw"}},
                          {"--input", work / "tap.txt"});
    EXPECT_EQ(run.Calls("device."),
              std::vector<std::string>{"device.OpenURL market://details?id=org.example.nightpaw"});
    EXPECT_TRUE(run.Logged("DEVICE: open URL market://details?id=org.example.nightpaw")) << run.r.err;
    // Without the tap nothing is opened.
    TempDir idle;
    EXPECT_TRUE(RunMenu(idle, {{"screen", {2560, 1440}}}).Calls("device.").empty());
}

TEST(OnlineRun, TheFirstLaunchSubscribesTheNextDoesNot) {
    TempDir work;
    nlohmann::json ru = {{"systemLanguage", "ru"}, {"push", {{"dependencies", "missing"}}}};
    MenuRun first = RunMenu(work, ru);
    EXPECT_EQ(first.Calls("push."), std::vector<std::string>{"push.Subscribe ru"});
    EXPECT_TRUE(first.Logged("Could not resolve all Firebase dependencies: UnavailableMissing"))
        << first.r.err;
    // Same directory, so this process finds the preferences the first one wrote, although the
    // dependency check failed in that run.
    MenuRun second = RunMenu(work, ru);
    EXPECT_TRUE(second.Calls("push.").empty()) << second.r.out;
    // A third process reads the flag back from disk; the stored false prints as 0.
    EXPECT_EQ(RunBinary({"prefs", "get", "FirstSubscribe", "--data-dir", work / "data"}, work.path()).out,
              "0\n");
}

struct SignInPath {
    nlohmann::json profile;
    std::vector<std::string> calls;  // games.* and signin.*, in order
    const char* line;                // a log line of the path
};

TEST(OnlineRun, EachSignInPathShowsItsCallsAndLines) {
    auto android = [](nlohmann::json games) {
        return nlohmann::json{{"platform", "android"}, {"games", std::move(games)}};
    };
    const SignInPath paths[] = {
        {android({{"gamesAppInstalled", false}}),
         {"signin.OnError"},
         "SIGNIN: Внимание! На устройстве отсутствует Google Play! Будет использована гостевая учетная "
         "запись."},
        {android({{"signIn", "fails"}}),
         {"games.Activate", "games.Authenticate", "signin.OnError"},
         "SIGNIN: Не удалось авторизоваться в Google Play. Будет использована гостевая учетная запись."},
        {android({{"authCode", nullptr}}),
         {"games.Activate", "games.Authenticate", "games.GetAnotherServerAuthCode", "signin.OnError"},
         "Authcode is NULL"},
        {android({{"userName", "Mira"}}),
         {"games.Activate", "games.Authenticate", "games.GetAnotherServerAuthCode", "signin.OnGetAuthCode"},
         "Silently signed in! Welcome Mira"},
    };
    for (const SignInPath& p : paths) {
        // A fresh directory per path keeps a stored sign-in method from one case out of the next.
        TempDir work;
        MenuRun run = RunMenu(work, p.profile, {"--sign-in", "gpg"});
        // The two groups are gathered separately and joined, so the order inside each group is
        // checked, but not how games and signin calls interleave.
        std::vector<std::string> calls = run.Calls("games.");
        for (const auto& c : run.Calls("signin.")) calls.push_back(c);
        EXPECT_EQ(calls, p.calls) << p.profile.dump();
        EXPECT_TRUE(run.Logged(p.line)) << p.profile.dump() << "\n" << run.r.err;
        std::string method =
            RunBinary({"prefs", "get", "currentAuthType", "--data-dir", work / "data"}, work.path()).out;
        // Only a path ending in OnGetAuthCode stores a method. For the others the key is absent
        // and the command prints nothing, not even a newline.
        EXPECT_EQ(method, p.calls.back() == "signin.OnGetAuthCode" ? "bygooglegs\n" : "") << p.profile.dump();
    }
    TempDir work;
    MenuRun uuid = RunMenu(work, {{"platform", "ios"}, {"uniqueId", "A1-B2"}}, {"--sign-in", "uuid"});
    // The recorded call names the system but leaves out the identifier, and the next check keeps
    // it out of the log as well.
    EXPECT_EQ(uuid.Calls("signin."), std::vector<std::string>{"signin.OnGetUUID iOS"});
    EXPECT_EQ(uuid.r.err.find("A1-B2"), std::string::npos) << uuid.r.err;
}

TEST(OnlineRun, BadPushAndGamesValuesRefuseTheRun) {
    for (const nlohmann::json& bad : {nlohmann::json{{"push", {{"dependencies", "maybe"}}}},
                                      nlohmann::json{{"games", {{"authCode", 42}}}}}) {
        TempDir work;
        std::ofstream(work / "device.json") << bad.dump();
        // Runs the binary directly because RunMenu expects exit code 0 and a JSON summary, and a
        // refused profile gives neither.
        BinaryResult r = RunBinary(
            {"--headless", "--frames", "2", "--device", work / "device.json", "--data-dir", work / "data"},
            work.path());
        EXPECT_EQ(r.exitCode, 2) << bad.dump();
        EXPECT_TRUE(r.out.empty());
        // Takes the inner key of the bad profile: {"push": {"dependencies": "maybe"}} gives
        // "dependencies", and the games case gives "authCode". The message has to name that
        // setting.
        EXPECT_NE(r.err.find(bad.begin().value().begin().key()), std::string::npos) << r.err;
    }
}

}  // namespace
