/*
 * Runs one play session from creation to result. Creation lays three rooms; after that each frame
 * compares the camera with the middle room to lay one ahead and drop the oldest, and laying a room
 * also raises the speed. The character reports hits and pickups through two callbacks set at
 * creation: pickups change counters, health or timed effects, and a fatal hit pauses the run and
 * leads to the continue offer or the result. The speed, control and pause values are static and
 * outlive the scene, so first enable resets them once creation has run.
 */
#include "core/GameController.h"

#include <cmath>
#include <string>

#include "core/BoolPrefs.h"
#include "core/GlobalValues.h"
#include "core/HealthBar.h"
#include "core/PrefsName.h"
#include "core/QuestKind.h"
#include "core/RoomTiers.h"
#include "core/UpgradeTables.h"
#include "platform/Device.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/Text.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/RainEffect.h"
#include "progression/ResultWindow.h"
#include "screens/Sound.h"
#include "screens/SoundEffect.h"
#include "screens/Tutorial.h"
#include "services/ADSWindow.h"
#include "services/AdMobADS.h"
#include "world/Character.h"

namespace {
/// Name of the network state for the diagnostic label at death.
std::string NetworkTerm(Device::Network network) {
    switch (network) {
        case Device::Network::NotReachable:
            return TermTable::Get("Run/networkNotReachable");
        case Device::Network::Carrier:
            return TermTable::Get("Run/networkCarrier");
        case Device::Network::LocalNetwork:
            return TermTable::Get("Run/networkLocal");
    }
    // Reached for a value that has no case above; the device layer's own name is shown then.
    return Device::NetworkName(network);
}

void SetLabel(Text* label, int32_t value) {
    if (label) label->SetText(std::to_string(value));
}
}  // namespace

float GameController::GetBaseHP() {
    // Using healthAdd as a number loads the upgrade levels from the store if that has not happened
    // yet, so this works before a run exists.
    return GlobalValues::baseHP * UpgradeTables::HealthFactor(GlobalValues::healthAdd);
}

int32_t GameController::GetAddedMoney() {
    return UpgradeTables::CoinValue(GlobalValues::multiplyAdd);
}

// ---------------------------------------------------------------------------------------------
// Moments

void GameController::OnCreate() {
    instance = this;
    maxHP = GetBaseHP();
    addedMoney = GetAddedMoney();
    curHP = maxHP;
    // Both callbacks capture this controller, so the character must not call them once it is gone.
    if (character) {
        character->GetDamage = [this](float damage) { GetCharacterDamage(damage); };
        character->GetBonus = [this](TypeBonus type) { GetCharacterBonus(type); };
    }
    SetLabel(monetsLabel, moneyForLvl);
    SetLabel(crystalLabel, crystalForLvl);
    InitBonusButtons();
    // Three rooms fill createdRooms from the back: the empty one ends in slot 0 and the easy ones
    // in slots 1 and 2. OnUpdate needs slot 1 filled to decide when the next room is due.
    CreateRoom(TypeRooms::empty);
    CreateRoom(TypeRooms::easy);
    CreateRoom(TypeRooms::easy);
}

void GameController::OnFirstEnable() {
    // Runs after creation, so the speed steps of the three base rooms are undone: every run
    // starts at speed 1. The pickup factors are reset too, so that a run that ended during a
    // speed pickup or slow time does not hand its factor to the next run.
    speedGame = 1;
    speedCamPickup = 1;
    speedSlow = 1;
    // A finished run leaves this process-wide flag set; without the reset the next run would start
    // paused.
    GlobalValues::isPause = false;
    curTimeBadControl = 0;
    badSensitivity = 1;
    curTimeReverse = 0;
    reverseControl = 1;
}

void GameController::OnUpdate() {
    int32_t distance = Distance();
    SetLabel(distanceBar, distance);

    // With rooms 28 apart and the road at the origin, the first three stand at 0, 28 and 56. Once
    // the camera passes 28, the room at 84 is laid and the one at 0 removed; the room at 56 is
    // then the middle one.
    SceneObject* middle = createdRooms[1].get();
    if (cam && middle && cam->worldPosition().x > middle->worldPosition().x) {
        CreateRoom(RoomTiers::ForRunRoom(numRoom));
    }

    // Distance is a whole number, so rain changes begin at 1001. The timer starts at 0, which
    // makes the first draw immediate; later ones follow about 10 seconds apart, and a pause does
    // not hold this timer.
    if (distance > 1000) {
        if (curTimeRain > 0) {
            curTimeRain -= FrameClock::deltaTime;
        } else {
            curTimeRain = deltaChangeIntensityRain;
            float intensity = Random::Range(0.2f, 1.0f);
            if (rain) rain->SetIntensity(intensity);
        }
    }
}

void GameController::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken over keeps its
    // place.
    if (instance == this) instance = nullptr;
}

GameController::~GameController() {
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The road

void GameController::CreateRoom(TypeRooms type) {
    const RoomTiers::Tier& tier = RoomTiers::Of(type);
    // The first room of a run is always the one empty template: no draw, so no random number.
    int32_t id = type == TypeRooms::empty ? tier.firstId : GetRandomIDRoom(tier.firstId, tier.lastId + 1);
    // The id must lie inside the list and its template must be filled in. Returning here leaves
    // numRoom, the kept rooms and the speed as they were.
    if (id < 0 || id >= static_cast<int32_t>(rooms.size()) || !rooms[static_cast<size_t>(id)].valid()) {
        Log::Error("RUN: no room template with id " + std::to_string(id) + " (" +
                   std::to_string(rooms.size()) + " templates laid out); the road ends here");
        return;
    }
    // numRoom counts the rooms laid so far, so it is also the index of this one: index 3 at a
    // spacing of 28 gives x = 84.
    Vec3 local(deltaSpawn * static_cast<float>(numRoom), 0, 0);
    // Placed before the room's scripts run their creation, so they see their real position.
    Vec3 world = road ? road->LocalToWorld(local) : local;
    SceneObject* newRoom = SceneObject::Instantiate(rooms[static_cast<size_t>(id)], road, world);
    if (newRoom) newRoom->SetLocalPosition(local);
    numRoom += 1;
    UpdateCreatedRooms(newRoom);
    IncreaseGameSpeed();
}

// Draws from min up to but not including max, and draws again while the id repeats the last one.
// The range must therefore hold at least two ids, or the loop may not end.
int32_t GameController::GetRandomIDRoom(int32_t min, int32_t max) {
    int32_t id = Random::Range(min, max);
    while (id == lastSpawnedID) id = Random::Range(min, max);
    lastSpawnedID = id;
    return id;
}

void GameController::UpdateCreatedRooms(SceneObject* newRoom) {
    // Slot 0 is still empty during the first three calls, so the first room to be destroyed goes
    // when the fourth is laid.
    if (SceneObject* oldest = createdRooms[0].get()) SceneObject::Destroy(oldest);
    createdRooms[0] = createdRooms[1];
    createdRooms[1] = createdRooms[2];
    createdRooms[2] = newRoom;
}

void GameController::IncreaseGameSpeed() {
    // From 1, about 40 rooms reach a cap of 1.8. The cap is tested before the step, so the last
    // step can end a fraction above it.
    if (speedGame < maxSpeedGame) speedGame += 0.02f;
}

int32_t GameController::Distance() const {
    if (!cam) return 0;
    // The fraction is dropped, so 1000.9 counts as 1000.
    return static_cast<int32_t>(std::trunc(cam->worldPosition().x));
}

// ---------------------------------------------------------------------------------------------
// Pickups

void GameController::GetCharacterBonus(TypeBonus type) {
    auto kind = static_cast<int32_t>(type);
    // Relies on the real pickups being numbered without a break from money to badcontrol; the
    // random kind is turned away here and must be resolved to a real one before the call.
    if (kind < static_cast<int32_t>(TypeBonus::money) || kind > static_cast<int32_t>(TypeBonus::badcontrol)) {
        Log::Error("RUN: bonus kind " + std::to_string(kind) + " is not a pickup (0..8); ignored");
        return;
    }
    // Harmful kinds such as reverse and bad control count toward this quest as well; only coins
    // and crystals do not.
    if (type != TypeBonus::money && type != TypeBonus::crystal)
        PreferenceStore::Current().AddInt(PrefsName::QuestProgressKey(QuestKind::powerUps), 1);
    SoundEffect sound = SoundEffect::pickup;
    switch (type) {
        case TypeBonus::money:
            AddMoney();
            sound = SoundEffect::pickup;
            break;
        case TypeBonus::crystal:
            AddCrystal();
            sound = SoundEffect::pickup;
            break;
        case TypeBonus::health:
            AddHP(50);
            sound = SoundEffect::health;
            break;
        case TypeBonus::magnit:
            if (character) character->StartMagnit();
            sound = SoundEffect::powerUp;
            break;
        case TypeBonus::speed:
            if (character) character->StartSpeedPickup();
            sound = SoundEffect::bad;
            break;
        case TypeBonus::time:
            if (character) character->StartSlow();
            sound = SoundEffect::powerUp;
            break;
        case TypeBonus::invulnerability:
            if (character) character->StartShield();
            sound = SoundEffect::powerUp;
            break;
        case TypeBonus::reversecontrol:
            StartReverse();
            sound = SoundEffect::bad;
            break;
        case TypeBonus::badcontrol:
            StartBadControl();
            sound = SoundEffect::bad;
            break;
        case TypeBonus::random:
            return;  // excluded above
    }
    Sound::Play(sound);
}

void GameController::AddMoney() {
    // The quest advances by the coin's value, not by one per coin: with addedMoney 3, a single
    // coin adds 3. The run's own total stays in memory until it is handed to the result window.
    PreferenceStore::Current().AddInt(PrefsName::QuestProgressKey(QuestKind::coins), addedMoney);
    moneyForLvl += addedMoney;
    SetLabel(monetsLabel, moneyForLvl);
}

void GameController::AddCrystal() {
    crystalForLvl += 1;
    SetLabel(crystalLabel, crystalForLvl);
}

void GameController::AddHP(float val) {
    // Health never rises above the maximum: 80 plus 50 with a maximum of 100 gives 100.
    curHP = std::fmin(curHP + val, maxHP);
    if (healthBar) healthBar->ChangeHP(curHP / maxHP);
}

void GameController::StartBadControl() {
    // A timer of 0 also means that no routine is running. A pickup 5 seconds into the effect only
    // rewinds the timer, so the running routine lasts 13 seconds in all and no second one is
    // started.
    if (curTimeBadControl == 0) {
        StartRoutine(BadControl());
    } else {
        curTimeBadControl = 0;  // a second pickup restarts the full period
    }
}

void GameController::StartReverse() {
    if (curTimeReverse == 0) {
        StartRoutine(Reverse());
    } else {
        curTimeReverse = 0;
    }
}

Routine GameController::BadControl() {
    SceneObject* overlay = character ? character->badScreenEffect : nullptr;
    if (overlay) overlay->SetActive(true);
    badSensitivity = 0.5f;
    while (curTimeBadControl < baseTimeBadControl) {
        // Paused frames add nothing, so the effect lasts its full period of unpaused play.
        if (!GlobalValues::isPause) curTimeBadControl += FrameClock::deltaTime;
        co_await WaitFrame{};
    }
    // The overlay is shared with reverse control: whichever ends first hides it.
    if (overlay) overlay->SetActive(false);
    // Must return to 0, or the next pickup would only rewind the timer and no routine would apply
    // the effect.
    curTimeBadControl = 0;
    badSensitivity = 1;
}

// Works like BadControl but on its own timer and factor, so both effects can run at the same time.
Routine GameController::Reverse() {
    SceneObject* overlay = character ? character->badScreenEffect : nullptr;
    if (overlay) overlay->SetActive(true);
    reverseControl = -1;
    while (curTimeReverse < baseTimeReverse) {
        if (!GlobalValues::isPause) curTimeReverse += FrameClock::deltaTime;
        co_await WaitFrame{};
    }
    if (overlay) overlay->SetActive(false);
    curTimeReverse = 0;
    reverseControl = 1;
}

// ---------------------------------------------------------------------------------------------
// Damage, death and the continue

void GameController::GetCharacterDamage(float damage) {
    curHP -= damage;
    if (healthBar) healthBar->ChangeHP(curHP / maxHP);
    // Truncated toward zero: 0.5 health left ends the run, 1.0 does not.
    if (std::trunc(curHP) > 0) return;
    Pause();
    isDead_ = true;
    if (testText) testText->SetText(NetworkTerm(Device::Current().GetNetwork()));
    bool videoPossible = AdsAllowedToday() && Device::Current().IsNetworkReachable();
    // Looks at the stored crystals; those collected in this run sit in crystalForLvl and do not
    // count here.
    bool crystalPossible = PreferenceStore::Current().GetInt(PrefsName::crystal, 0) >= 1;
    if (isFirstView && (videoPossible || crystalPossible)) {
        // Cleared before the offer opens and not set again, so the next fatal hit goes straight to
        // the result.
        isFirstView = false;
        OpenContinueOffer();
    } else {
        ShowResult();
    }
}

void GameController::ShowResult() {
    OpenResultWindow();
    // Ends both control effects at once; their factors are static and would otherwise stay changed
    // beyond this run.
    curTimeBadControl = 0;
    badSensitivity = 1;
    curTimeReverse = 0;
    reverseControl = 1;
}

void GameController::ResumeGame() {
    if (character) StartRoutine(character->Invulnerability());
    // Health is refilled before the pause is lifted, so play does not go on with the spent value.
    curHP = maxHP;
    if (healthBar) healthBar->ChangeHP(1);
    UnPause();
    CloseContinueOffer();
    isDead_ = false;
    continueOpen_ = false;
}

std::string GameController::StateName() const {
    // A dead run is also paused and may have a window open, so the most specific state is tested
    // first and the pause flag last.
    if (resultOpen_) return "result";
    if (continueOpen_) return "continue";
    if (isDead_) return "dead";
    return GlobalValues::isPause ? "paused" : "running";
}

// A scene without the continue offer or the result window (tests, tools) leaves a dead run
// paused and reported as "dead".

bool GameController::AdsAllowedToday() const {
    return AdMobADS::IsNotLimited();
}

void GameController::OpenContinueOffer() {
    if (!adsWindow) return;
    adsWindow->Show();
    continueOpen_ = true;
}

void GameController::CloseContinueOffer() {
    if (adsWindow) adsWindow->object().SetActive(false);
}

void GameController::OpenResultWindow() {
    // Cleared even when there is no result window, so that StateName then falls through to "dead".
    continueOpen_ = false;
    if (!resultWindow) return;
    resultWindow->Show();
    resultWindow->SetScore(Distance(), moneyForLvl, crystalForLvl);
    resultOpen_ = true;
}

// ---------------------------------------------------------------------------------------------
// Pause, spawns and buttons

void GameController::Pause() {
    // Scripts keep getting their updates during a pause; whatever should stand still has to check
    // this flag, as the timed effects above do.
    GlobalValues::isPause = true;
    if (character) {
        character->StopAnim();
        if (character->shield) character->shield->Stop();
    }
}

void GameController::UnPause() {
    GlobalValues::isPause = false;
    if (character) {
        character->ResumeAnim();
        if (character->shield) character->shield->Play("Shield");
    }
}

void GameController::SpawnInvestigator() {
    SpawnUnderCamera(enemyInvestigator);
}

void GameController::SpawnOilDrone() {
    SpawnUnderCamera(enemyOilDrone);
}

void GameController::SpawnUnderCamera(const Prefab& prefab) {
    if (!prefab.valid() || !cam) {
        Log::Error("RUN: cannot call in '" + prefab.name() + "': no template or no camera");
        return;
    }
    // Measured in the camera's own space. The hazard becomes a child of the camera and so moves
    // along with it.
    Vec3 local(0, 6, 100);
    SceneObject* spawned = SceneObject::Instantiate(prefab, cam, cam->LocalToWorld(local));
    if (spawned) spawned->SetLocalPosition(local);
}

void GameController::InitBonusButtons() {
    // While the tutorial runs, both button groups stay as they are.
    if (Tutorial::isTutorOn) return;
    // With no stored choice the left group is used. Only the group on the chosen side gets its
    // buttons set up.
    bool left = BoolPrefs::GetBool(PrefsName::bonusPosiition, true);
    if (buttonsBonusLeft) buttonsBonusLeft->SetActive(left);
    if (buttonsBonusRight) buttonsBonusRight->SetActive(!left);
    InitBtns(left ? buttonsBonusLeft : buttonsBonusRight);
}

void GameController::InitBtns(SceneObject* btns) {
    if (!btns) return;
    // A button is shown only when its upgrade level is above 0; a child missing from the group is
    // skipped.
    if (SceneObject* b = btns->FindChild("magnitBtn")) b->SetActive(GlobalValues::magnitAdd > 0);
    if (SceneObject* b = btns->FindChild("invulnerabilityBtn"))
        b->SetActive(GlobalValues::invulnerabilityAdd > 0);
    if (SceneObject* b = btns->FindChild("slowtimeBtn")) b->SetActive(GlobalValues::slowTimeAdd > 0);
}
