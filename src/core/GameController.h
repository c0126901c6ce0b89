#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TypeRooms.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Script.h"
#include "world/TypeBonus.h"

class ADSWindow;
class Character;
class HealthBar;
class RainEffect;
class ResultWindow;
class SceneObject;
class Text;

/// The run controller: one per play scene. It lays the road room by room as the camera advances,
/// raises the game speed per room, keeps the run's health, coins and crystals, turns pickups into
/// their effects, handles damage and death, offers one continue and hands the finished run to the
/// result window. It pauses and resumes the run through GlobalValues::isPause.
class GameController : public Script {
public:
    // Layout values (set by the scene; never written by the controller).
    SceneObject* cam = nullptr;            // its world x is the run's distance
    Text* testText = nullptr;              // shows the network state at death (diagnostic)
    RainEffect* rain = nullptr;            // intensity 0..1, changed past distance 1000
    std::vector<std::string> bonusSprite;  // sprite per TypeBonus value 0..8 (random pickups)
    std::vector<Prefab> rooms;             // room templates by id, at least 26
    Prefab enemyInvestigator;              // called in by encounter triggers
    Prefab enemyOilDrone;
    SceneObject* road = nullptr;  // parent of every room
    float deltaSpawn = 28;        // world units between consecutive rooms
    Character* character = nullptr;
    float maxSpeedGame = 1.8f;                 // cap of speedGame
    SceneObject* buttonsBonusLeft = nullptr;   // power-up groups; children "magnitBtn",
    SceneObject* buttonsBonusRight = nullptr;  //   "invulnerabilityBtn", "slowtimeBtn"
    ResultWindow* resultWindow = nullptr;      // empty while the result window is not built
    ADSWindow* adsWindow = nullptr;            // the continue offer; empty while not built
    HealthBar* healthBar = nullptr;
    Text* distanceBar = nullptr;
    Text* monetsLabel = nullptr;
    Text* crystalLabel = nullptr;

    /// The run controller of the current play scene (null outside a run).
    static inline GameController* instance = nullptr;

    // Run-wide factors, kept across scenes (1 when first used).
    static inline float speedGame = 1;       // rises 0.02 per room up to maxSpeedGame
    static inline float speedCamPickup = 1;  // 1.25 while the speed pickup or the shield runs
    static inline float speedSlow = 1;       // 0.8 while slow time runs
    static inline float badSensitivity = 1;  // 0.5 while bad control runs
    static inline float reverseControl = 1;  // -1 while reverse control runs

    /// Pause flag on, character and shield animations frozen.
    void Pause();
    /// Pause flag off, animations resumed.
    void UnPause();
    /// Opens the result window for the finished run (the run stays paused).
    void ShowResult();
    /// The continue: blink, full health, unpause, hide the continue offer.
    void ResumeGame();
    /// Called by encounter triggers: spawn the hazard under the camera at (0, 6, 100).
    void SpawnInvestigator();
    void SpawnOilDrone();
    /// Shows the power-up buttons on the chosen side (nothing while the tutorial runs).
    void InitBonusButtons();

    /// Maximum health for the health upgrade level; coins per coin for the multiplier level.
    static float GetBaseHP();
    static int32_t GetAddedMoney();

    // Read-only run state (HUD, tests, the headless summary).
    int32_t Distance() const;
    int32_t NumRoom() const { return numRoom; }
    float CurHP() const { return curHP; }
    float MaxHP() const { return maxHP; }
    int32_t MoneyForLvl() const { return moneyForLvl; }
    int32_t CrystalForLvl() const { return crystalForLvl; }
    int32_t LastSpawnedID() const { return lastSpawnedID; }
    const std::array<Ref<SceneObject>, 3>& CreatedRooms() const { return createdRooms; }
    /// "running", "paused", "continue", "result", or "dead" (fatal hit, window not built).
    std::string StateName() const;

    /// Creation: health and coin value from the upgrades, character callbacks, power-up
    /// buttons, and the three base rooms (empty, easy, easy).
    void OnCreate() override;
    /// First enable: speed 1, pause off, bad and reverse control off.
    void OnFirstEnable() override;
    /// Each frame, paused or not: distance label, next room, rain.
    void OnUpdate() override;
    void OnDestroy() override;
    ~GameController() override;

    // The character's callbacks (public so tests and tools can drive them directly).
    void GetCharacterDamage(float damage);
    void GetCharacterBonus(TypeBonus type);

private:
    void CreateRoom(TypeRooms type);
    int32_t GetRandomIDRoom(int32_t min, int32_t max);
    void UpdateCreatedRooms(SceneObject* newRoom);
    void IncreaseGameSpeed();
    void AddMoney();
    void AddCrystal();
    void AddHP(float val);
    void StartBadControl();
    void StartReverse();
    Routine BadControl();
    Routine Reverse();
    void InitBtns(SceneObject* btns);
    void SpawnUnderCamera(const Prefab& prefab);
    // The continue offer and the result window (windows built by the windows' owner).
    bool AdsAllowedToday() const;
    void OpenContinueOffer();
    void CloseContinueOffer();
    void OpenResultWindow();

    int32_t numRoom = 0;
    std::array<Ref<SceneObject>, 3> createdRooms;
    int32_t lastSpawnedID = 0;
    float curHP = 0;
    float maxHP = 0;
    int32_t moneyForLvl = 0;
    int32_t crystalForLvl = 0;
    int32_t addedMoney = 1;
    float curTimeBadControl = 0;
    float curTimeReverse = 0;
    float baseTimeBadControl = 8;
    float baseTimeReverse = 8;
    bool isFirstView = true;
    float curTimeRain = 0;
    float deltaChangeIntensityRain = 10;

    // Where the run stands, for StateName().
    bool isDead_ = false;
    bool continueOpen_ = false;
    bool resultOpen_ = false;
};
