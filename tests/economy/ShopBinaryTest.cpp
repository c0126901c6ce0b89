// The shop through the real binary: a scripted finger taps the real layout in a headless run, and
// the summary, the store and the analytics file in the data folder show the purchases. A process
// killed right after a purchase keeps it whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backends/local/LocalAnalyticsService.h"
#include "tests/app/RunBinary.h"
#include "tests/core/TempDir.h"
#include "tests/economy/ShopFixture.h"

namespace {

const nlohmann::json kDevice = {{"screen", {1280, 720}}, {"localTime", "2026-12-05T10:00:00"}};

// Where a finger must go on the real layout at 1280 x 720, read from the menu built in-process.
struct Spots {
    Vec2 shopButton, goldTab, skinTab, upgradeTab, gold0, skin3, gun;
};

Vec2 Centre(const SceneObject& o) {
    Rect r = RectTransform::ToScreen(RectTransform::PlacementOf(o));
    return {r.x + r.width / 2, r.y + r.height / 2};
}

Spots FindSpots() {
    ShopFixture f(kDevice);
    f.OpenMenu();
    f.OpenShop();  // at full scale
    auto tab = [&](int i) {
        return Centre(*f.shop->window->FindChild("Tabs")->FindChild("Tab" + std::to_string(i)));
    };
    // The cards' rectangles are laid out whether or not their page shows.
    return {Centre(*f.engine->Find("ShopButton")),
            tab(2),
            tab(1),
            tab(0),
            Centre(f.shop->golds[0]->button->object()),
            Centre(f.shop->skins[3]->button->object()),
            Centre(f.shop->upgrades[5]->button->object())};
}

// A tap: down on one frame, up on the next.
void Tap(std::ostream& out, int frame, Vec2 p) {
    out << frame << " down 0 " << p.x << " " << p.y << "\n"
        << frame + 1 << " up 0 " << p.x << " " << p.y << "\n";
}

// Opens the shop, buys the first coin pack with 3 crystals, buys skin 3 with 50 crystals and
// selects it, then buys the first gun level with the 100 coins just bought.
std::string PurchaseScript(const Spots& s) {
    std::ostringstream out;
    out << "# the shop's purchases at 1280 x 720\n";
    Tap(out, 10, s.shopButton);
    Tap(out, 40, s.goldTab);
    Tap(out, 50, s.gold0);
    Tap(out, 60, s.skinTab);
    Tap(out, 70, s.skin3);
    Tap(out, 80, s.skin3);
    Tap(out, 90, s.upgradeTab);
    Tap(out, 100, s.gun);
    return out.str();
}

struct ShopRun {
    TempDir work;
    std::string data = work / "data";

    explicit ShopRun(int crystals) {
        std::ofstream(work / "device.json") << kDevice.dump();
        std::ofstream(work / "taps.txt") << PurchaseScript(FindSpots());
        BinaryResult set = RunBinary(
            {"prefs", "set", "Crystal", "int", std::to_string(crystals), "--data-dir", data}, work.path());
        EXPECT_EQ(set.exitCode, 0) << set.err;
        // Past the story slides of the first launch, which would cover the menu.
        RunBinary({"prefs", "set", "StoryVideo", "int", "1", "--data-dir", data}, work.path());
    }
    std::vector<std::string> Args(int frames) const {
        return {"--headless",
                "--scene",
                "menu",
                "--frames",
                std::to_string(frames),
                "--device",
                work / "device.json",
                "--input",
                work / "taps.txt",
                "--data-dir",
                data};
    }
    std::string Pref(const std::string& key) const {
        BinaryResult r = RunBinary({"prefs", "get", key, "--data-dir", data}, work.path());
        return r.exitCode == 0 ? r.out.substr(0, r.out.find('\n')) : "absent";
    }
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(std::filesystem::path(data) / LocalAnalyticsService::kFileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }
};

nlohmann::json Event(const char* name, int lvl) {
    return {{"event", "PurchaseOfGoods"}, {"params", {{"Name", name}, {"Lvl", lvl}}}};
}

TEST(ShopBinary, ScriptedTapsBuySelectAndGrant) {
    ShopRun run(60);
    BinaryResult r = RunBinary(run.Args(140), run.work.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json s = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(s.is_object()) << r.out;
    EXPECT_EQ(s.value("Crystal", -1), 60 - 3 - 50);
    EXPECT_EQ(s.value("Money", -1), 100 - 100);
    nlohmann::json events = nlohmann::json::array();
    for (const auto& call : s["services"])
        if (call.get<std::string>().rfind("analytics.", 0) == 0) events.push_back(call);
    EXPECT_EQ(events,
              (nlohmann::json{"analytics.PurchaseOfGoods Gold0 0", "analytics.PurchaseOfGoods Skin3 0"}));
    EXPECT_EQ(run.Pref("Skin3"), "1");
    EXPECT_EQ(run.Pref("Skin0"), "1");
    EXPECT_EQ(run.Pref("CurrentSkin"), "3");
    EXPECT_EQ(run.Pref("GunTimeUpgrade"), "1");
    EXPECT_EQ(run.Analytics(), (std::vector<nlohmann::json>{Event("Gold0", 0), Event("Skin3", 0)}));

    // One crystal short of the skin: the coin pack is bought, the skin tap does nothing, and the
    // second tap on its card is a purchase attempt again, not a selection.
    ShopRun poor(52);
    r = RunBinary(poor.Args(140), poor.work.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    s = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_EQ(s.value("Crystal", -1), 49);
    EXPECT_EQ(poor.Pref("Skin3"), "absent");
    EXPECT_EQ(poor.Pref("CurrentSkin"), "absent");
    EXPECT_EQ(poor.Analytics(), (std::vector<nlohmann::json>{Event("Gold0", 0)}));
}

// The game is killed with SIGKILL right after the frame that follows the skin purchase (frame 71,
// the tap's release): a frame's writes are in the file once the next frame has ended, so the
// store holds the skin and its price together, though the process never closed it.
TEST(ShopBinary, AKillRightAfterAPurchaseKeepsPriceAndProductTogether) {
    ShopRun run(60);
    setenv("NIGHTPAW_KILL_AFTER_FRAME", "72", 1);
    BinaryResult r = RunBinary(run.Args(140), run.work.path());
    unsetenv("NIGHTPAW_KILL_AFTER_FRAME");
    EXPECT_EQ(r.exitCode, 128 + SIGKILL) << r.err;
    EXPECT_EQ(run.Analytics(), (std::vector<nlohmann::json>{Event("Gold0", 0), Event("Skin3", 0)}))
        << "the purchase was reported before the kill";
    EXPECT_EQ(run.Pref("Skin3"), "1");
    EXPECT_EQ(run.Pref("Crystal"), "7");
    EXPECT_EQ(run.Pref("Money"), "100") << "the gun level comes later, at frame 101";
}

}  // namespace
