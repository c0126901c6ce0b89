/*
 * Looks up service identifiers in a JSON file that is loaded on first use and then kept until
 * Reload. The getters go through Value, which turns a missing or mistyped entry into an empty
 * string. Check reads the file separately from the cache and stops at the first problem; on
 * success it drops the cache, so later getters load the file again.
 */
#include "services/GameConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace {
std::optional<nlohmann::json>& Cache() {
    static std::optional<nlohmann::json> cache;
    return cache;
}

const nlohmann::json& Config() {
    auto& cache = Cache();
    if (!cache) {
        // The optional must hold a value before *cache can be passed to ReadFile.
        cache = nlohmann::json::object();
        std::string path = Assets::Path("config/game.json");
        std::string why;
        if (!JsonText::ReadFile(path, *cache, &why)) {
            Log::Error("CONFIG: " + why + "; service identifiers are empty");
            // The empty object stays cached, so the failure is logged once and the file is not
            // tried again until Reload.
            cache = nlohmann::json::object();
        }
    }
    return *cache;
}

std::string Value(const char* section, const char* key) {
    const auto& c = Config();
    auto s = c.find(section);
    // After a failed load every lookup ends here, without a further log line for each value.
    if (s == c.end() || !s->is_object()) return {};
    auto v = s->find(key);
    if (v == s->end() || !v->is_string()) {
        Log::Error(std::string("CONFIG: config/game.json: \"") + section + "." + key +
                   "\" is missing or not a string");
        return {};
    }
    return v->get<std::string>();
}
}  // namespace

std::string GameConfig::InterstitialID() {
    return Value("ads", "interstitialID");
}
std::string GameConfig::RewardedID() {
    return Value("ads", "rewardedID");
}
std::string GameConfig::LeaderboardID() {
    return Value("leaderboard", "idTable");
}
std::string GameConfig::StoreHost() {
    return Value("share", "storeHost");
}
void GameConfig::Reload() {
    Cache().reset();
}

bool GameConfig::Check(std::string* error) {
    std::string path = Assets::Path("config/game.json");
    nlohmann::json j;
    if (!JsonText::ReadFile(path, j, error)) return false;
    if (!j.is_object()) {
        if (error) *error = path + ": expected one JSON object";
        return false;
    }
    static constexpr const char* kKeys[][2] = {
        {"ads", "interstitialID"}, {"ads", "rewardedID"}, {"leaderboard", "idTable"}, {"share", "storeHost"}};
    for (const auto& [section, key] : kKeys) {
        auto s = j.find(section);
        // contains comes before operator[], which on a non-const object would insert a null member
        // for an absent key.
        if (s == j.end() || !s->is_object() || !s->contains(key) || !(*s)[key].is_string()) {
            if (error) *error = path + ": \"" + section + "." + key + "\" is missing or not a string";
            return false;
        }
    }
    Reload();
    return true;
}
