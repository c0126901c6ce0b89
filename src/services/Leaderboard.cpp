/*
 * Connects the game to the platform's games service for signing in, posting scores, showing the
 * board and reading back the player's own score. Methods that use the service look it up on each
 * call and do without it when there is none. Its answers come back through handlers bound to this
 * object. ShowLeaderboard signs in first when it must and runs again on success, whereas SendPost
 * and GetScore do not start a sign-in.
 */
#include "services/Leaderboard.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Text.h"
#include "services/GameConfig.h"

namespace {
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

/// `head` followed by `value` in `out` (which has room for any head used here and an int32).
template <size_t N>
std::string_view WithNumber(char (&out)[N], std::string_view head, int32_t value) {
    // The result is a view into `out` with no terminating zero, so it holds only until the buffer
    // is reused. The longest case here is 21 characters of head plus 11 for -2147483648, which is
    // 32 of the caller's 48.
    std::memcpy(out, head.data(), head.size());
    auto end = std::to_chars(out + head.size(), out + N, value).ptr;
    return {out, static_cast<size_t>(end - out)};
}
}  // namespace

// The identifier is read once, so a later GameConfig::Reload does not reach an instance that
// already exists.
Leaderboard::Leaderboard() : idTable(GameConfig::LeaderboardID()) {}

Leaderboard::~Leaderboard() {
    SingleInstance<Leaderboard>::Release(*this);
}

Leaderboard* Leaderboard::instance() {
    return SingleInstance<Leaderboard>::Get("Leaderboard");
}

void Leaderboard::OnCreate() {
    if (!SingleInstance<Leaderboard>::Claim(*this)) {
        // OnFirstEnable checks this mark, so a copy that lost the claim does not sign in a second
        // time.
        duplicate_ = true;
        return;
    }
    object().SetName("Leaderboard");
}

void Leaderboard::OnDestroy() {
    SingleInstance<Leaderboard>::Release(*this);
}

// On a mobile device without the games app, iOS included, no sign-in happens at launch;
// ShowLeaderboard can still start one later.
void Leaderboard::OnFirstEnable() {
    if (duplicate_) return;
    if (!Device::Current().IsMobile()) return;
    if (IsPlayServicesAvailable()) {
        ActivateGPG();
    } else {
        Log::Info("GPG отсуствует");
        AppendLog("Not GPG");
    }
}

void Leaderboard::AppendLog(const std::string& text) {
    if (log) log->SetText(log->text + text);
}

bool Leaderboard::IsPlayServicesAvailable() {
    // Only an Android device can have the games app; elsewhere the query has nothing to ask.
    GamesService* games = GamesService::Current();
    bool installed =
        Device::Current().GetPlatform() == Device::Platform::Android && games && games->IsGamesAppInstalled();
    Log::Info(std::string("Is Play Games installed: ") + TrueFalse(installed));
    return installed;
}

void Leaderboard::ActivateGPG() {
    if (GamesService* games = GamesService::Current()) games->Activate();
    SignIn(nullptr, nullptr);
}

void Leaderboard::SignIn(std::function<void()> OnSuccess, std::function<void()> OnFail) {
    GamesService* games = GamesService::Current();
    if (!games) {
        Log::Error("LEADERBOARD: no games service is installed");
        return;
    }
    if (games->IsAuthenticated()) return;
    // The service's answer carries two values while AfterSignIn takes four, so the lambda adds the
    // caller's callbacks, captured by copy because the answer may come after this call has
    // returned.
    auto self = Bind(&Leaderboard::AfterSignIn);
    games->Authenticate([self, OnSuccess, OnFail](bool success, const std::string& message) {
        self(success, message, OnSuccess, OnFail);
    });
}

void Leaderboard::AfterSignIn(bool success, const std::string& message, std::function<void()> OnSuccess,
                              std::function<void()> OnFail) {
    if (success) {
        Log::Info("Successful login");
        AppendLog("Successful login\n");
        if (OnSuccess) OnSuccess();
    } else {
        Log::Info("Oh... we're not signed in. + " + message);
        AppendLog("Oh... we're not signed in." + message + "\n");
        if (OnFail) OnFail();
    }
}

void Leaderboard::ShowLeaderboard() {
    if (!Device::Current().IsMobile()) {
        Log::Info("Show Leaderboard");
        return;
    }
    GamesService* games = GamesService::Current();
    if (!games) return;
    if (games->IsAuthenticated()) {
        ServiceLog::Record("leaderboard.ShowLeaderboard");
        games->ShowLeaderboardUI(idTable);
        AppendLog("SHOW");
    } else {
        // After a successful sign-in this method runs again to open the board; after a failure the
        // attempt ends with the log lines of AfterSignIn.
        SignIn(Bind(&Leaderboard::ShowLeaderboard), nullptr);
    }
}

void Leaderboard::SendPost(int32_t value) {
    // The run's end posts in the middle of a frame: the lines are put together on the stack.
    char line[48];
    ServiceLog::Record(WithNumber(line, "leaderboard.SendPost ", value));
    if (Device::Current().IsMobile()) {
        // PostScoreLeaderboard takes the score from this field, so it must be set first. Without a
        // sign-in the value stays here, but nothing in this class sends it again.
        lastValuePost = value;
        PostScoreLeaderboard();
    } else {
        Log::Info(WithNumber(line, "Post result ", value));
    }
}

void Leaderboard::PostScoreLeaderboard() {
    GamesService* games = GamesService::Current();
    if (!games || !games->IsAuthenticated()) return;
    games->ReportScore(static_cast<int64_t>(lastValuePost), idTable, Bind(&Leaderboard::AfterPosting));
}

void Leaderboard::AfterPosting(bool succes) {
    Log::Info(std::string("Posting ") + TrueFalse(succes));
}

void Leaderboard::GetScore() {
    GamesService* games = GamesService::Current();
    if (!games) return;
    auto self = Bind(&Leaderboard::UpdateLocalRecordList);
    games->LoadScores(idTable, [self](std::vector<GamesService::Score> scores) { self(scores); });
}

void Leaderboard::UpdateLocalRecordList(std::vector<GamesService::Score> score) {
    UpdateLocalRecord(score);
}

void Leaderboard::UpdateLocalRecord(const std::vector<GamesService::Score>& score) {
    GamesService* games = GamesService::Current();
    if (!games) return;
    std::string me = games->LocalUserId();
    for (const auto& entry : score) {
        // The first entry of the local user ends the search; when the player is not among the
        // loaded scores, listeners hear nothing.
        if (entry.userId != me) continue;
        // Narrowing keeps the low 32 bits, as the board's listeners always received it.
        if (UpdateLocalLeaderboard.HasListeners())
            UpdateLocalLeaderboard.Invoke(static_cast<int32_t>(static_cast<uint32_t>(entry.value)));
        // The log gets the value before narrowing: 4294967301 is logged in full, while listeners
        // received 5.
        Log::Info(std::to_string(entry.value));
        return;
    }
}
