/*
 * Keeps a sign-in state and leaderboard scores on the device in place of an online games service.
 * Configure decides how sign-in and code requests turn out, and Activate has to take effect before
 * a sign-in can succeed. Authenticate, ReportScore and the other calls with a callback queue their
 * work, and Pump runs it later, so state is checked at delivery. Scores go to an SQLite table once
 * OpenTable has succeeded and to a map in memory otherwise; TopScores and SetScore hide that
 * choice from the rest.
 */
#include "backends/local/LocalGamesService.h"

#include <algorithm>
#include <filesystem>

#include <sqlite3.h>

#include "backends/local/LocalCredential.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// The one user of this device's stand-in account.
constexpr const char* kLocalUser = "local-player";
}  // namespace

LocalGamesService::LocalGamesService() = default;

LocalGamesService::~LocalGamesService() {
    if (db_) sqlite3_close(db_);
}

bool LocalGamesService::Configure(const nlohmann::json& games, std::string* error) {
    if (games.is_null()) return true;
    auto fail = [&](const std::string& why) {
        if (error) *error = "device profile: \"games\": " + why;
        return false;
    };
    if (!games.is_object()) return fail("must be an object");
    // Values are gathered in locals and stored together at the end, so an error in a later key
    // leaves the earlier settings untouched.
    bool installed = appInstalled_;
    bool succeeds = signInSucceeds_;
    if (auto it = games.find("gamesAppInstalled"); it != games.end()) {
        if (!it->is_boolean())
            return fail("\"gamesAppInstalled\" is " + it->dump() + ", expected true or false");
        installed = it->get<bool>();
    }
    if (auto it = games.find("signIn"); it != games.end()) {
        std::string v = it->is_string() ? it->get<std::string>() : "";
        if (v == "succeeds")
            succeeds = true;
        else if (v == "fails")
            succeeds = false;
        else
            return fail("\"signIn\" is " + it->dump() + ", expected \"succeeds\" or \"fails\"");
    }
    AuthCodeMode code = authCode_;
    if (auto it = games.find("authCode"); it != games.end()) {
        std::string v = it->is_string() ? it->get<std::string>() : "";
        // Null is a setting of its own, meaning no code at all, and is tested first because v is
        // empty for it just as for a number.
        if (it->is_null())
            code = AuthCodeMode::None;
        else if (v == "issued")
            code = AuthCodeMode::Issued;
        else if (v == "empty")
            code = AuthCodeMode::Empty;
        else
            return fail("\"authCode\" is " + it->dump() + ", expected \"issued\", \"empty\" or null");
    }
    std::string name = userName_;
    if (auto it = games.find("userName"); it != games.end()) {
        if (!it->is_string()) return fail("\"userName\" is " + it->dump() + ", expected a string");
        name = it->get<std::string>();
    }
    appInstalled_ = installed;
    signInSucceeds_ = succeeds;
    authCode_ = code;
    userName_ = name;
    return true;
}

void LocalGamesService::Activate() {
    ++activations_;
    activated_ = true;
}

std::string LocalGamesService::BoardFile(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "games.sqlite").string();
}

bool LocalGamesService::OpenTable(const std::string& sqlitePath, std::string* error) {
    // A failed open leaves db_ null, so scores then go to memory_. Scores already in memory_ are
    // not copied into a newly opened table.
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (sqlite3_open_v2(sqlitePath.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. Its message has to be read before
        // the handle is closed, and a null handle means it could not be allocated.
        if (error)
            *error =
                "GAMES: cannot open " + sqlitePath + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Lets a statement wait up to 2000 ms for another connection's lock before it fails.
    sqlite3_busy_timeout(db_, 2000);
    // The pair key allows one row per player and board, and the ON CONFLICT clause in SetScore
    // depends on it.
    const char* ddl =
        "CREATE TABLE IF NOT EXISTS leaderboard (board TEXT NOT NULL, user TEXT NOT NULL, "
        "score INTEGER NOT NULL, PRIMARY KEY (board, user))";
    char* msg = nullptr;
    if (sqlite3_exec(db_, ddl, nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error)
            *error = "GAMES: " + sqlitePath + ": cannot create the leaderboard table: " + (msg ? msg : "?");
        sqlite3_free(msg);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

void LocalGamesService::Authenticate(std::function<void(bool success, const std::string& message)> done) {
    ++authentications_;
    Post([this, done = std::move(done)] {
        // Looked at when the callback runs, so an Activate made after this call but before the
        // next Pump still counts.
        if (!activated_) {
            if (done) done(false, "The games service is not active");
            return;
        }
        // A failed attempt also ends an earlier sign-in; the old token stays stored, but IdToken
        // stops returning it.
        authenticated_ = signInSucceeds_;
        if (authenticated_) idToken_ = LocalCredential::Mint("idtoken:");
        if (done) {
            if (authenticated_)
                done(true, "");
            else
                done(false, "Sign-in was cancelled");
        }
    });
}

std::string LocalGamesService::LocalUserId() const {
    return authenticated_ ? kLocalUser : "";
}

std::string LocalGamesService::LocalUserName() const {
    return authenticated_ ? userName_ : "";
}

std::optional<std::string> LocalGamesService::IdToken() const {
    if (!activated_ || !authenticated_) return std::nullopt;
    return idToken_;
}

// Yields one of three results: nothing when the player is not signed in or the mode is None, an
// empty string for Empty, and a freshly minted code for Issued. A re-authentication the profile
// refuses gives nothing but leaves the player signed in.
void LocalGamesService::GetAnotherServerAuthCode(bool reAuthenticate,
                                                 std::function<void(std::optional<std::string> code)> done) {
    ++codeRequests_;
    Post([this, reAuthenticate, done = std::move(done)] {
        // Re-authentication confirms the sign-in as the profile says; it never signs a player in.
        bool signedIn = activated_ && authenticated_ && (!reAuthenticate || signInSucceeds_);
        std::optional<std::string> code;
        if (signedIn && authCode_ == AuthCodeMode::Issued) code = LocalCredential::Mint("authcode:");
        if (signedIn && authCode_ == AuthCodeMode::Empty) code = std::string();
        if (done) done(std::move(code));
    });
}

// Overwrites whatever is stored, even a higher score; keeping the best is left to ReportScore.
// Database errors are logged and not returned.
void LocalGamesService::SetScore(const std::string& leaderboardId, const std::string& userId, int64_t value) {
    if (!db_) {
        memory_[{leaderboardId, userId}] = value;
        return;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql =
        "INSERT INTO leaderboard (board, user, score) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (board, user) DO UPDATE SET score = excluded.score";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        Log::Error(std::string("GAMES: cannot store a score: ") + sqlite3_errmsg(db_));
        return;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on the strings'
    // lifetime.
    sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, userId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 3, value);
    if (sqlite3_step(st) != SQLITE_DONE)
        Log::Error(std::string("GAMES: cannot store a score: ") + sqlite3_errmsg(db_));
    sqlite3_finalize(st);
}

void LocalGamesService::ReportScore(int64_t value, const std::string& leaderboardId,
                                    std::function<void(bool success)> done) {
    Post([this, value, leaderboardId, done = std::move(done)] {
        if (!authenticated_) {
            if (done) done(false);
            return;
        }
        // A board keeps each player's best.
        int64_t best = value;
        // The limit of 1 << 20, or 1048576 rows, is high so the player's own row is found even far
        // down the board. With 500 stored and 300 reported, best becomes 500 and is written back
        // unchanged.
        for (const auto& s : TopScores(leaderboardId, 1 << 20))
            if (s.userId == kLocalUser) best = std::max(best, s.value);
        SetScore(leaderboardId, kLocalUser, best);
        if (done) done(true);
    });
}

// Returns the highest scores first, at most limit of them. In memory the whole board is sorted and
// cut; in the table the query does both. An unknown board gives an empty list, as does a failed
// prepare. Equal scores have no fixed order.
std::vector<GamesService::Score> LocalGamesService::TopScores(const std::string& leaderboardId,
                                                              int limit) const {
    std::vector<Score> out;
    if (!db_) {
        for (const auto& [key, value] : memory_)
            if (key.first == leaderboardId) out.push_back({key.second, value});
        std::sort(out.begin(), out.end(), [](const Score& a, const Score& b) { return a.value > b.value; });
        if (static_cast<int>(out.size()) > limit) out.resize(static_cast<size_t>(limit));
        return out;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT user, score FROM leaderboard WHERE board = ?1 ORDER BY score DESC LIMIT ?2";
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
        Log::Error(std::string("GAMES: cannot read the board: ") + sqlite3_errmsg(db_));
        return out;
    }
    sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* user = sqlite3_column_text(st, 0);
        out.push_back({user ? reinterpret_cast<const char*>(user) : "", sqlite3_column_int64(st, 1)});
    }
    sqlite3_finalize(st);
    return out;
}

void LocalGamesService::LoadScores(const std::string& leaderboardId,
                                   std::function<void(std::vector<Score> scores)> done) {
    // The board is read when the callback runs, not when it is requested, so scores stored in
    // between are included.
    Post([this, leaderboardId, done = std::move(done)] {
        if (done) done(TopScores(leaderboardId, 100));
    });
}

void LocalGamesService::ShowLeaderboardUI(const std::string& leaderboardId) {
    ++screensShown_;
    if (!windowed_) {
        Log::Info("GAMES: leaderboard screen shown");
        return;
    }
    BuildScreen(leaderboardId);
}

// A full-screen window over the game: the ten best scores of the board and a close button.
void LocalGamesService::BuildScreen(const std::string& leaderboardId) {
    // Leaves at most one screen open, since screen_ can track just one.
    CloseScreen();
    SceneObject* root = SceneObject::Create("LeaderboardScreen");
    // Below the test ad panel's 10000, so an ad shown meanwhile covers this screen.
    root->AddScript<Canvas>()->sortingOrder = 9500;
    auto stretched = [](SceneObject* parent, const char* name) {
        return RectTransform::CreateStretched(name, parent);
    };
    auto rect = [](SceneObject* parent, const std::string& name, Vec2 center, Vec2 size) {
        return RectTransform::CreateAnchored(name, parent, {0.5f, 0.5f}, center, size);
    };
    SceneObject* blocker = stretched(root, "Blocker");
    auto* shade = blocker->AddScript<Image>();
    shade->sprite = "ui/blocker";
    shade->color = Color(0, 0, 0, 0.7f);
    SceneObject* panel = rect(root, "Panel", {0, 0}, {1400, 1250});
    panel->AddScript<Image>()->sprite = "ui/panel";
    auto* title = rect(panel, "Title", {0, 520}, {1200, 140})->AddScript<Text>();
    title->text = "Leaderboard";
    title->fontSize = 88;
    title->bold = true;
    // Taken once, so scores stored while the screen is open do not appear until it is shown again.
    std::vector<Score> top = TopScores(leaderboardId, 10);
    if (top.empty()) {
        rect(panel, "Empty", {0, 0}, {1200, 120})->AddScript<Text>()->text = "No scores yet";
    }
    for (size_t i = 0; i < top.size(); ++i) {
        // Rows are 80 high and 80 apart, so they touch without overlapping: the first is at 380
        // and the tenth at 380 - 720 = -340.
        float y = 380.0f - 80.0f * static_cast<float>(i);
        auto* row = rect(panel, "Row" + std::to_string(i), {0, y}, {1200, 80})->AddScript<Text>();
        row->fontSize = 56;
        row->text = std::to_string(i + 1) + ".  " + (top[i].userId == kLocalUser ? "You" : top[i].userId) +
                    "   " + std::to_string(top[i].value);
    }
    SceneObject* close = rect(panel, "Close", {560, 520}, {150, 150});
    auto* img = close->AddScript<Image>();
    img->sprite = "ui/icon_close";
    auto* btn = close->AddScript<Button>();
    btn->targetGraphic = img;
    btn->onClick.push_back([this] { CloseScreen(); });
    screen_ = root;
}

void LocalGamesService::CloseScreen() {
    if (SceneObject* s = screen_.get())
        if (!s->destroyRequested()) SceneObject::Destroy(s);
    screen_ = Ref<SceneObject>();
}

void LocalGamesService::Pump() {
    // Most frames have nothing due; a deque allocates even when empty, so do not make one then.
    if (queue_.empty()) return;
    std::deque<std::function<void()>> due;
    // Callbacks posted while these run land in the emptied queue_ and wait for the next Pump;
    // iterating queue_ itself would break when a callback adds to it.
    due.swap(queue_);
    for (auto& fire : due)
        if (fire) fire();
}
