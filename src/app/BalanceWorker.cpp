/*
 * Plays one simulated player through a run of days and streams what happened as JSON lines. The
 * player's store, the device, the random stream and the wallet live for the whole calendar, while
 * a new engine with its services and bot is built for every day and reads its progress from that
 * store. In a day, control passes between the scene driver, which loads scenes, presses buttons
 * and steps frames, and the wallet, which needs the shop opened first. During runs the frame loop
 * watches the controller's state name, and callbacks for hazard hits and power-up presses fill in
 * the details that the loop writes out when a result appears.
 */
#include "app/BalanceWorker.h"

#include <nlohmann/json.hpp>

#include <array>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/ScopedCurrent.h"
#include "backends/local/LocalServices.h"
#include "controls/ButtonsBonus.h"
#include "core/BoolPrefs.h"
#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "economy/Prices.h"
#include "economy/ProductItem.h"
#include "economy/Shop.h"
#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/ProfileDevice.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/UiInputModule.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/TermTable.h"
#include "platform/ui/Button.h"
#include "platform/world2d/Collider.h"
#include "progression/Quest.h"
#include "progression/QuestItem.h"
#include "progression/QuestList.h"
#include "progression/RewardItem.h"
#include "progression/RewardWindow.h"
#include "scenes/GameScenes.h"
#include "scenes/HazardPrefabs.h"
#include "scenes/PlayScene.h"
#include "screens/MultiImageButton.h"
#include "services/GameConfig.h"
#include "world/Character.h"
#include "world/Laser.h"
#include "world/Moving.h"
#include "world/MovingWithCam.h"

namespace {
// The fixed step of the simulation. Frame counts are turned into seconds by dividing by 60, so
// those divisions have to change together with this value.
constexpr float kFrame = 1.0f / 60.0f;
// Frames a day may spend outside a running run (windows, ads, scene loads) before the game is
// taken to be stuck.
constexpr int64_t kStuckFrames = 60 * 60 * 10;
// The power-up buttons, in the order the run records count their presses.
constexpr std::array<const char*, 3> kPowerUpNames = {"magnet", "shield", "slow"};
// Indexed by upgrade line, so the order must match the price table and the shop's line numbers.
// The names also become keys of the output, such as "health 1".
constexpr std::array<const char*, Prices::kUpgradeLines> kLineNames = {"health", "multiply",  "magnet",
                                                                       "shield", "slow time", "gun delay"};

using json = nlohmann::json;

/// The local date `day` days after the calendar's start (the C library normalises the overflow).
Device::LocalTime DayAt(int day) {
    // With a start on 1 March, day 31 gives 32 March, which comes back as 1 April. Using timegm
    // and gmtime_r as a pair keeps the host's time zone and daylight saving out of the result.
    std::tm tm{};
    tm.tm_year = BalanceWorker::kStartYear - 1900;
    tm.tm_mon = BalanceWorker::kStartMonth - 1;
    tm.tm_mday = BalanceWorker::kStartDay + day;
    tm.tm_hour = 10;
    std::time_t t = timegm(&tm);
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 10, 0, 0};
}

/// Template id of the room `o` belongs to ("room_07" is 7), or -1 outside every room.
int RoomOf(const SceneObject* o) {
    // The walk starts at the object itself, so a room's own root counts as inside the room, and a
    // null pointer falls straight through to -1.
    for (; o; o = o->parent()) {
        const std::string& n = o->name();
        // The length test asks for exactly two characters after the prefix. A longer name that
        // merely starts with "room_" is passed over and the search goes on with its parent.
        if (n.size() == 7 && n.compare(0, 5, "room_") == 0) return std::atoi(n.c_str() + 5);
    }
    return -1;
}

// The first match wins, so the order decides how a hazard with several traits is reported: one
// that carries both Laser and Moving is a "laser", and a named drone that also has Moving keeps
// its own kind. Moving comes last of the tests because it is the least specific.
std::string HazardKind(const SceneObject& o) {
    if (o.GetScript<Laser>()) return "laser";
    if (o.GetScript<MovingWithCam>()) return "edge drone";
    if (o.name() == HazardPrefabs::investigatorName) return "investigator";
    if (o.name() == HazardPrefabs::oilDroneName) return "oil drone";
    if (o.GetScript<Moving>()) return "mover";
    return "obstacle";
}

/// What dealt the last hit: the hazard's kind, its room template and the room's place in the run.
struct Hit {
    // These defaults are what a death record shows when no hazard hit was reported earlier in the
    // run.
    std::string kind = "unknown";
    int room = -1;
    int roomIndex = -1;
};

/// The room under the character (hunters are called in under the camera, outside every room).
void RoomUnderCharacter(const GameController& run, Hit& hit) {
    // Without a character the hit keeps its -1 values, which readers of the output must accept as
    // "no room".
    if (!Character::trans) return;
    const float x = Character::trans->worldPosition().x;
    for (const auto& ref : run.CreatedRooms()) {
        const SceneObject* room = ref.get();
        if (!room) continue;
        // A room's position is its centre. The range is closed on the left and open on the right,
        // so a character exactly on the border of two adjoining rooms counts for the right one.
        const float left = room->worldPosition().x - PlayScene::roomWidth / 2;
        if (x >= left && x < left + PlayScene::roomWidth) {
            hit.room = RoomOf(room);
            // Adding 0.5 before the cut rounds to the nearest place: a room at 2.98 spacings gives
            // 3.48 and so index 3, where plain truncation would give 2.
            hit.roomIndex = static_cast<int>(room->localPosition().x / run.deltaSpawn + 0.5f);
        }
    }
}

/// The spending policy and the affordability record of one player.
class Wallet {
public:
    // Builds the full list of things to track, upgrades first and then skins. Levels count from 1
    // but the price rows from 0, hence level - 1.
    explicit Wallet(bool skinsFirst) : skinsFirst_(skinsFirst) {
        for (size_t line = 0; line < Prices::kUpgradeLines; ++line)
            for (int level = 1; level <= Shop::kMaxLevel; ++level)
                items_.push_back({std::string(kLineNames[line]) + " " + std::to_string(level),
                                  static_cast<int>(line), level,
                                  Prices::upgradesPrice[line].goods[level - 1]});
        // Skin 0 is left out because the player starts with it; the day record likewise treats it
        // as owned by default.
        for (int skin = 1; skin < static_cast<int>(Prices::skinsPrice.size()); ++skin)
            items_.push_back(
                {"skin " + std::to_string(skin), -1, skin, Prices::skinsPrice[static_cast<size_t>(skin)]});
    }

    /// Notes the items owned or payable now as affordable from `day` (1-based) on.
    void Note(int day) {
        const auto& store = PreferenceStore::Current();
        for (auto& item : items_) {
            // The first day noted stands, so calling this several times a day or after the balance
            // has dropped does no harm.
            if (item.day > 0) continue;
            // Each item is weighed against the whole balance on its own. Two items can therefore
            // be noted on the same day although the money would pay for just one of them.
            const int32_t balance =
                store.GetInt(item.goods.type == TypeMoney::cry ? PrefsName::crystal : PrefsName::money, 0);
            bool ok = false;
            if (item.line >= 0) {
                const int32_t now = Shop::GetNumUpgrade(item.line);
                // Levels must be bought in order. With a line at level 2, levels 1 and 2 count as
                // owned, level 3 counts if the balance covers its price, and level 4 has to wait
                // however rich the player is.
                ok = now >= item.level || (now == item.level - 1 && balance >= item.goods.price);
            } else {
                ok = BoolPrefs::GetBool(PrefsName::Key(PrefsName::skin, item.level), false) ||
                     balance >= item.goods.price;
            }
            if (ok) item.day = day;
        }
    }

    /// Buys through the shop's own cards: per currency the cheapest item of the preferred kind,
    /// saving for it while it is too dear; the other kind once the preferred one is all owned.
    std::vector<std::string> Shop() {
        std::vector<std::string> bought;
        ::Shop* shop = ::Shop::instance;
        if (!shop) return bought;
        // Caps one visit at 80 purchases, so the loop ends even if a card stays on sale after it
        // was bought.
        for (int guard = 0; guard < 80; ++guard) {
            // The cards are set up again before each choice, because the previous purchase may
            // have changed what they offer.
            shop->InitProducts();
            ProductItem* pick = nullptr;
            // Gold is tried first, and crystals get their turn when gold buys nothing. After a
            // purchase the search starts again from gold.
            for (TypeMoney currency : {TypeMoney::gold, TypeMoney::cry}) {
                ProductItem* upgrade = Cheapest(shop->upgrades, currency, true);
                ProductItem* skin = Cheapest(shop->skins, currency, false);
                // The other kind is a fallback for when no card of the preferred kind is left, not
                // for when it is too dear. With skins first, 300 gold, a skin at 500 and an
                // upgrade at 100, nothing is bought for gold and the 300 are saved.
                ProductItem* want = skinsFirst_ ? (skin ? skin : upgrade) : (upgrade ? upgrade : skin);
                const int32_t balance = PreferenceStore::Current().GetInt(
                    currency == TypeMoney::cry ? PrefsName::crystal : PrefsName::money, 0);
                if (want && balance >= want->value) {
                    pick = want;
                    break;
                }
            }
            if (!pick) break;
            // The name has to be taken before buying, since it is worked out from the current
            // level plus one. Asked afterwards, a purchase of "health 3" would be called "health
            // 4".
            const std::string name = NameOf(*pick);
            pick->BuyThis();
            bought.push_back(name);
        }
        shop->InitProducts();
        return bought;
    }

    // Items that never became affordable are kept in the object with -1, so the set of keys is the
    // same for every player.
    json Afford() const {
        json a = json::object();
        for (const auto& item : items_) a[item.name] = item.day;
        return a;
    }

private:
    struct Item {
        std::string name;
        int line;   // upgrade line, -1 for a skin
        int level;  // upgrade level 1..5, or the skin's number
        Prices::Goods goods;
        int day = -1;  // first day it was affordable; -1 not yet
    };

    // Returns null when no card qualifies, which the caller reads as "this kind is finished in
    // this currency".
    static ProductItem* Cheapest(const std::vector<ProductItem*>& cards, TypeMoney currency, bool upgrades) {
        ProductItem* best = nullptr;
        for (ProductItem* card : cards) {
            if (!card || card->typeMoney != currency || card->value <= 0) continue;
            if (upgrades) {
                const int line = ::Shop::UpgradeLine(card->typeProduct);
                // Upgrade cards are judged by the line's stored level and skins by their sale
                // status. A negative line marks a card that is no upgrade.
                if (line < 0 || ::Shop::GetNumUpgrade(line) >= ::Shop::kMaxLevel) continue;
            } else if (card->typeStatus != TypeStatusProduct::sale) {
                continue;
            }
            // The strict comparison lets the first of equally priced cards win, so the choice
            // depends on card order alone and repeats from run to run.
            if (!best || card->value < best->value) best = card;
        }
        return best;
    }

    // Must spell names exactly as the constructor does, so that the purchases of a day can be
    // matched with the affordability record.
    std::string NameOf(const ProductItem& card) const {
        const int line = ::Shop::UpgradeLine(card.typeProduct);
        if (line >= 0)
            return std::string(kLineNames[static_cast<size_t>(line)]) + " " +
                   std::to_string(::Shop::GetNumUpgrade(line) + 1);
        // The skin's number is its distance from skin0, which relies on the skins standing in
        // sequence in the enumeration.
        return "skin " +
               std::to_string(static_cast<int>(card.typeProduct) - static_cast<int>(TypeProducts::skin0));
    }

    bool skinsFirst_;
    std::vector<Item> items_;
};

/// One day's game: the engine and its modules, the services, the bot.
class Day {
public:
    Day(const BalanceWorker::Settings& s, ProfileDevice& device, int day)
        : s_(s), device_(device), day_(day) {
        engine_.AddModule(&input_);
        audio_.maxRecorded = 0;
        services_.emplace(engine_, device_);
        GameScenes::RegisterAll();
        // The bot gets a seed of its own for each day: seed 2 on day 3 gives 2 * 1000003 + 3 =
        // 2000009. Level 0 builds no bot, and the empty optional is how the run loop recognises
        // the idle player.
        if (s.level > 0) bot_.emplace(s.level, s.seed * 1000003u + static_cast<uint64_t>(day));
    }
    // Shuts the services down before any member is destroyed. Left to the reverse order of
    // declaration, the bot would go first.
    ~Day() { services_.reset(); }

    // The device's clock moves by the same step as the engine, so game time follows the simulated
    // frames and not the speed of the host.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
            device_.Advance(kFrame);
        }
    }

    // False covers a missing object, an object without a Button and a press that was refused.
    // Callers take it as "nothing to do here" and carry on.
    static bool Press(const char* name) {
        SceneObject* o = Engine::Get().Find(name);
        Button* b = o ? o->GetScript<Button>() : nullptr;
        return b && b->Press();
    }

    /// The menu: a fresh build (new quests on a new day), then what the player taps there.
    void Menu() {
        engine_.LoadSceneNow("menu");
        Step(10);
    }

    void ClaimRewardCards() {
        if (!Press("RewardButton")) return;
        // Half a second of frames for the window to appear before it is looked up by name.
        Step(30);
        if (SceneObject* o = Engine::Get().Find("RewardWindow"))
            if (auto* w = o->GetScript<RewardWindow>())
                for (RewardItem* item : w->rewardItems)
                    if (item && item->btnGetReward) item->btnGetReward->Press();
        Step(2);
    }

    /// The day's three quests and whether each was finished; the finished ones are claimed.
    json ClaimQuests() {
        json quests = json::array();
        if (!Press("QuestButton")) return quests;
        Step(30);
        SceneObject* o = Engine::Get().Find("QuestWindow");
        Quest* q = o ? o->GetScript<Quest>() : nullptr;
        if (!q) return quests;
        // The tables stand in slot order, and a quest's kind is an index into the table of its own
        // slot, so the same kind number means different quests in different slots.
        const QuestList::Table* tables[3] = {&QuestList::easy, &QuestList::medium, &QuestList::hard};
        for (int slot = 0; slot < 3; ++slot) {
            QuestItem* item = q->questItems[static_cast<size_t>(slot)];
            if (!item) continue;
            const int kind = item->idQuest;
            const int32_t progress =
                PreferenceStore::Current().GetInt(PrefsName::Key(PrefsName::questProgress, kind), 0);
            // Whether a quest is done is read from the stored progress before its claim button is
            // pressed, so claiming cannot alter the record.
            const bool done = progress >= (*tables[slot])[static_cast<size_t>(kind)].need;
            quests.push_back({{"slot", slot}, {"kind", kind}, {"done", done}});
            if (item->isNeedReward && item->getRewardObj)
                if (auto* claim = item->getRewardObj->GetScript<Button>()) claim->Press();
        }
        Step(2);
        return quests;
    }

    void OpenShop() {
        if (Press("ShopButton")) Step(30);
    }

    /// Plays the day's runs; false when the game got stuck (with `stuckIn` naming the state).
    bool PlayRuns(std::ostream& out, std::string& stuckIn) {
        // The callback is static and captures this day, so both ways out of the function clear it;
        // left set, it would point to a destroyed object once the day ends.
        Character::onHazardHit = [this](const SceneObject& hazard) {
            lastHit_ = Hit{};
            lastHit_.kind = HazardKind(hazard);
            lastHit_.room = RoomOf(&hazard);
            const SceneObject* room = &hazard;
            while (room && RoomOf(room->parent()) >= 0) room = room->parent();
            if (lastHit_.room >= 0 && room && GameController::instance)
                lastHit_.roomIndex =
                    static_cast<int>(room->localPosition().x / GameController::instance->deltaSpawn + 0.5f);
            else if (GameController::instance)
                RoomUnderCharacter(*GameController::instance, lastHit_);
        };
        engine_.LoadSceneNow("play");
        int runs = 0;
        // A weak reference: a later run's controller may be built where the last one was.
        Ref<GameController> current;
        std::string was;
        int64_t played = 0, lifeStart = 0, idle = 0, frame = 0, shielded = 0, slowed = 0;
        bool capped = false;
        json deaths = json::array();
        // A run counts once its result shows, so the loop ends on the last result without starting
        // another run.
        while (runs < s_.runsPerDay) {
            ++frame;
            // The bot acts ahead of the step, so the frame about to be simulated can take its
            // input.
            if (bot_) bot_->Act(frame, input_, device_.ScreenWidth(), device_.ScreenHeight());
            Step();
            GameController* run = GameController::instance;
            if (!run) continue;
            if (run != current.get()) {
                current = run;
                WatchPowerUps(*run);
                // A new run is assumed to be running, so a first state other than that is handled
                // below as a change.
                was = "running";
                played = lifeStart = shielded = slowed = 0;
                capped = false;
                deaths = json::array();
                lastHit_ = Hit{};
            }
            const std::string state = run->StateName();
            if (state == "running") {
                // Play time grows in the running state alone. Pauses, continue offers and windows
                // add nothing to the recorded seconds or towards the cap.
                ++played;
                idle = 0;
                if (run->character && run->character->ShieldIsActive()) ++shielded;
                if (run->character && run->character->SlowIsActive()) ++slowed;
            } else if (++idle > kStuckFrames) {
                stuckIn = state;
                Character::onHazardHit = nullptr;
                return false;
            }
            if (state != was) {
                // Leaving "running" or "paused" for an end state is a death, while going from
                // "continue" to "result" is the same death with the offer declined. The capped
                // test keeps a run ended by the time limit from being listed as one.
                const bool died = was == "running" || was == "paused";
                if (died && !capped && (state == "dead" || state == "continue" || state == "result")) {
                    deaths.push_back({{"life", static_cast<double>(played - lifeStart) / 60.0},
                                      {"kind", lastHit_.kind},
                                      {"room", lastHit_.room},
                                      {"index", lastHit_.roomIndex}});
                }
                // A continue opens a new life within the same run. Deaths at 1800 and 3000 played
                // frames are recorded as lives of 30 and 20 seconds, while the run's seconds cover
                // both.
                if (state == "running" && was == "continue") lifeStart = played;
                if (state == "result") {
                    ++runs;
                    json presses = json::object();
                    for (size_t k = 0; k < kPowerUpNames.size(); ++k) presses[kPowerUpNames[k]] = presses_[k];
                    out << json{{"t", "run"},
                                {"day", day_},
                                {"run", runs},
                                {"seconds", static_cast<double>(played) / 60.0},
                                {"distance", run->Distance()},
                                {"rooms", run->NumRoom()},
                                {"coins", run->MoneyForLvl()},
                                {"crystals", run->CrystalForLvl()},
                                {"capped", capped},
                                {"deaths", deaths},
                                {"presses", presses},
                                {"shielded", static_cast<double>(shielded) / 60.0},
                                {"slowed", static_cast<double>(slowed) / 60.0}}
                               .dump()
                        << "\n";
                    // The idle player does not touch the screen, but starts its next run.
                    if (!bot_ && runs < s_.runsPerDay) Press("RetryButton");
                }
                was = state;
            }
            // Comes after the state handling, so the result is noticed as a change on a later
            // frame, when the capped flag is already set and goes into the record.
            if (state == "running" && played >= s_.capFrames && !capped) {
                // Long enough: the run is ended as a death would end it, and its haul credited.
                capped = true;
                run->Pause();
                run->ShowResult();
            }
        }
        Character::onHazardHit = nullptr;
        return true;
    }

private:
    // The order must match kPowerUpNames, since the index also selects the counter and the name in
    // the run record. The pointer may be null, and callers test it.
    static Button* PowerUpButton(ButtonsBonus& group, size_t kind) {
        MultiImageButton* buttons[] = {group.magnitBtn, group.invulnerabilityBtn, group.slowtimeBtn};
        return buttons[kind];
    }

    /// How many presses of power-up `kind` a run allows; negative: no limit.
    int LimitOf(size_t kind) const {
        // Any value other than kLevelLimit is passed through, including the negative kNoLimit.
        // Under kLevelLimit a power-up still at level 0 has a limit of 0.
        if (s_.powerUpLimit != BalanceWorker::kLevelLimit) return s_.powerUpLimit;
        const int32_t levels[] = {GlobalValues::magnitAdd, GlobalValues::invulnerabilityAdd,
                                  GlobalValues::slowTimeAdd};
        return levels[kind];
    }

    /// Counts the presses of the new run's power-up buttons (a click action after the game's
    /// own) and, under a press limit, switches a button off once its presses are spent.
    void WatchPowerUps(GameController& run) {
        // Counters and group pointers belong to one run's scene, so both are dropped before the
        // new run's buttons are collected.
        presses_.fill(0);
        groups_.clear();
        for (SceneObject* side : {run.buttonsBonusLeft, run.buttonsBonusRight})
            if (auto* group = side ? side->GetScript<ButtonsBonus>() : nullptr) groups_.push_back(group);
        for (ButtonsBonus* group : groups_)
            for (size_t kind = 0; kind < kPowerUpNames.size(); ++kind)
                if (Button* b = PowerUpButton(*group, kind)) {
                    b->onClick.push_back([this, kind] { PowerUpPressed(kind); });
                    // A limit of 0 has to be applied here, because the check in PowerUpPressed
                    // comes only after a press.
                    if (LimitOf(kind) == 0) b->SetInteractable(false);
                }
    }

    void PowerUpPressed(size_t kind) {
        ++presses_[kind];
        const int limit = LimitOf(kind);
        // With a limit of 2 the first press leaves the button on and the second switches it off.
        // The count is shared by the left and right groups, so the button goes off on both sides
        // whichever was pressed.
        if (limit < 0 || presses_[kind] < limit) return;
        for (ButtonsBonus* group : groups_)
            if (Button* b = PowerUpButton(*group, kind)) b->SetInteractable(false);
    }

    // The settings and the device are held by reference and must outlive the day.
    const BalanceWorker::Settings& s_;
    ProfileDevice& device_;
    int day_;
    // Declared ahead of the modules and services, so it is built before them and destroyed after
    // them.
    Engine engine_;
    UiInputModule input_;
    ContactSystem contacts_;
    RecordingAudioOutput audio_;
    std::optional<LocalServices> services_;
    std::optional<AutoPlayer> bot_;
    Hit lastHit_;
    std::array<int, kPowerUpNames.size()> presses_{};  // this run's presses per power-up button
    std::vector<ButtonsBonus*> groups_;                // this run's power-up groups
};
}  // namespace

int BalanceWorker::Run(const Settings& s, std::ostream& out) {
    std::string error;
    Assets::SetRoot(s.assetsDir);
    if (!TermTable::Load(Assets::Path("terms"), &error)) {
        std::cerr << "nightpaw: term table: " << error << "\n";
        return 2;
    }
    if (!GameConfig::Check(&error)) {
        std::cerr << "nightpaw: configuration: " << error << "\n";
        return 2;
    }
    if (!PlayScene::Prepare(&error)) {
        std::cerr << "nightpaw: " << error << "\n";
        return 2;
    }
    // Seeded once per player, not per day, so the days draw on one continuing stream and a day's
    // outcome depends on those before it.
    Random::Seed(s.seed);
    MemoryStore store;
    // Declared after the store, so it is undone before the store is destroyed. The device below
    // follows the same pattern.
    ScopedCurrent<PreferenceStore> currentStore(&store);
    // A player past the story slides and the first-run tutorial.
    BoolPrefs::SetBool(PrefsName::story, true);
    BoolPrefs::SetBool(PrefsName::isTutorOn, false);
    ProfileDevice device;
    device.SetNetwork(Device::Network::Carrier);
    ScopedCurrent<Device> currentDevice(&device);
    Wallet wallet(s.skinsFirst);

    for (int d = 0; d < s.days; ++d) {
        // The date, the log and the global values are set before the day's engine and services are
        // built, so these start from the new date and the stored progress.
        device.SetLocalTime(DayAt(d));
        ServiceLog::Clear();
        GlobalValues::Reload();
        Day day(s, device, d + 1);
        day.Menu();
        day.ClaimRewardCards();
        day.OpenShop();
        // Noted before shopping, because a purchase lowers the balance and could hide an item that
        // was within reach.
        wallet.Note(d + 1);
        json bought = wallet.Shop();
        std::string stuck;
        if (!day.PlayRuns(out, stuck)) {
            std::cerr << "nightpaw: balance player (level " << s.level << ", seed " << s.seed
                      << ") got stuck on day " << d + 1 << " with the run " << stuck << " for "
                      << kStuckFrames / 60 << " s\n";
            return 1;
        }
        day.Menu();
        json quests = day.ClaimQuests();
        day.OpenShop();
        // The day's earnings and quest rewards are in the store by now, so items they pay for are
        // credited to this same day.
        wallet.Note(d + 1);
        for (auto& b : wallet.Shop()) bought.push_back(b);
        json levels = json::array(), skins = json::array();
        for (int line = 0; line < static_cast<int>(Prices::kUpgradeLines); ++line)
            levels.push_back(Shop::GetNumUpgrade(line));
        for (int n = 0; n < static_cast<int>(Prices::skinsPrice.size()); ++n)
            if (BoolPrefs::GetBool(PrefsName::Key(PrefsName::skin, n), n == 0)) skins.push_back(n);
        // Written after the second visit to the shop, so balances, levels and skins are those at
        // the day's end. The flush hands over each finished day even if a later one gets stuck.
        out << json{{"t", "day"},
                    {"day", d + 1},
                    {"money", store.GetInt(PrefsName::money, 0)},
                    {"crystal", store.GetInt(PrefsName::crystal, 0)},
                    {"levels", levels},
                    {"skins", skins},
                    {"bought", bought},
                    {"quests", quests}}
                   .dump()
            << std::endl;
    }
    // Reached only when all days were played, so this line also marks a complete output.
    out << json{{"t", "player"}, {"afford", wallet.Afford()}}.dump() << std::endl;
    return 0;
}
