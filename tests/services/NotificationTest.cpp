// Push topics and events through the local push service, with the menu scene as the launch.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "platform/TermTable.h"
#include "scenes/GameScenes.h"
#include "services/Notification.h"
#include "tests/services/ServicesFixture.h"

namespace {

struct PushFixture : ServicesFixture {
    explicit PushFixture(nlohmann::json profile = nlohmann::json::object())
        : ServicesFixture(std::move(profile)) {
        GameScenes::RegisterAll();
    }
    LocalPushService& push() { return services->push; }
    /// The launch as a player sees it: the first scene creates the service; the dependency check
    /// answers from its worker thread and reaches the game in a later frame.
    void Launch() {
        engine->LoadSceneNow("menu");
        Step(2);
        push().WaitForCheck();
        Step(2);
    }
    std::vector<std::string> PushCalls() const {
        std::vector<std::string> out;
        for (const auto& c : ServiceLog::Calls())
            if (c.rfind("push.", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST(Notification, FirstLaunchSubscribesToTheSystemLanguageOnlyOnce) {
    const std::pair<const char*, const char*> cases[] = {{"ru", "ru"}, {"en", "en"}, {"de", "en"}};
    for (const auto& [language, topic] : cases) {
        PushFixture f(nlohmann::json{{"systemLanguage", language}});
        f.Launch();
        EXPECT_EQ(f.PushCalls(), std::vector<std::string>{std::string("push.Subscribe ") + topic})
            << language;
        EXPECT_EQ(f.push().topics(), std::set<std::string>{topic}) << language;
        EXPECT_FALSE(BoolPrefs::GetBool(PrefsName::firstSubscribe, true));
        // The next launch with the same store makes no subscription call.
        f.engine.reset();
        f.services.reset();
        ServiceLog::Clear();
        f.engine = std::make_unique<Engine>();
        f.services = std::make_unique<LocalServices>(*f.engine, f.device);
        ServicePrefabs::RegisterAll();
        GameScenes::RegisterAll();
        f.Launch();
        EXPECT_TRUE(f.PushCalls().empty()) << language;
        EXPECT_TRUE(f.push().requests().empty()) << language;
    }
}

// What the settings do when the player picks a language: store it, switch the texts, move the topic.
void PickLanguage(MemoryStore& store, int id) {
    store.SetInt(PrefsName::language, id);
    TermTable::SetLanguage(id);
    Notification::instance()->ChangeSubscribe(TermTable::CurrentLanguage());
}

TEST(Notification, ALanguageChangeMovesBothTopics) {
    PushFixture f(nlohmann::json{{"systemLanguage", "en"}});
    f.Launch();
    ServiceLog::Clear();
    PickLanguage(f.store, 0);
    EXPECT_EQ(f.PushCalls(), (std::vector<std::string>{"push.Subscribe ru", "push.Unsubscribe en"}));
    EXPECT_EQ(f.push().topics(), std::set<std::string>{"ru"});
    ServiceLog::Clear();
    PickLanguage(f.store, 1);
    PickLanguage(f.store, 1);  // the same language again still makes both calls
    EXPECT_EQ(f.PushCalls(), (std::vector<std::string>{"push.Subscribe en", "push.Unsubscribe ru",
                                                       "push.Subscribe en", "push.Unsubscribe ru"}));
    EXPECT_EQ(f.push().topics(), std::set<std::string>{"en"});
    TermTable::SetLanguage(1);
}

TEST(Notification, MissingDependenciesAreLoggedOnTheGamesThreadAndTheRestGoesOn) {
    PushFixture f(nlohmann::json{{"push", {{"dependencies", "missing"}}}, {"systemLanguage", "ru"}});
    std::thread::id loggedOn;
    const std::string line = "Could not resolve all Firebase dependencies: UnavailableMissing";
    Log::SetListener([&](std::string_view level, std::string_view l) {
        f.lines.emplace_back(l);
        if (l == line && level == "error") loggedOn = std::this_thread::get_id();
    });
    f.Launch();
    EXPECT_EQ(f.CountLogged(line), 1);
    EXPECT_EQ(loggedOn, std::this_thread::get_id());
    EXPECT_NE(f.push().checkThread(), std::this_thread::get_id());
    EXPECT_EQ(f.PushCalls(), std::vector<std::string>{"push.Subscribe ru"});
    EXPECT_FALSE(f.Logged("Received Registration Token: "));  // no token without the service
    f.push().RaiseMessageReceived("news-desk");
    f.Step();
    EXPECT_TRUE(f.Logged("Received a new message from: news-desk"));
}

TEST(Notification, TokensAreReportedButNeverWritten) {
    PushFixture f;
    f.Launch();
    EXPECT_EQ(f.CountLogged("Received Registration Token: "), 1);  // issued after the check
    EXPECT_FALSE(f.Logged("Could not resolve all Firebase dependencies: UnavailableMissing"));
    const std::string token = "tok-3f9a-very-secret";
    std::thread raiser([&] { f.push().RaiseTokenReceived(token); });  // a service thread
    raiser.join();
    f.Step();
    EXPECT_EQ(f.CountLogged("Received Registration Token: "), 2);
    for (const auto& l : f.lines) EXPECT_EQ(l.find(token), std::string::npos) << l;
}

}  // namespace
