#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/AddressTable.h"
#include "platform/Rect.h"
#include "platform/Vec2.h"

class UiInputModule;
class AnalogController;
class Button;
class ButtonsBonus;
class Gun;
class SceneObject;

/// A bot that plays through the player's own input path: it looks at what is drawn (sprites in
/// the camera's view, the kinds of their boxes, the visible buttons) and pushes finger events into
/// the UI input module, exactly as a finger would: a drag on the touch area to steer, taps on the
/// shot, power-up, continue and result buttons. It draws its own random numbers from its own seed,
/// so the game's generator is untouched and a seed gives the same run every time.
///
/// Steering looks a moment ahead: for a grid of places to put the cursor it plays the next fraction
/// of a second forward (the character easing toward the cursor, still obstacles scrolling by, lasers
/// switching as they were seen to switch, hunters closing in on the character, everything else flying
/// on as it flew) and picks the place that stays clear. The gun is kept for hunters.
///
/// Levels: 1 weak (short sight, slow and noisy reactions, only steers up and down, never shoots),
/// 2 fair, 3 strong (long sight, shoots hunters and drones ahead, uses power-ups, takes the continue,
/// doubles the haul).
class AutoPlayer {
public:
    /// What the bot sees of one drawn object, in world units relative to the camera.
    struct Seen {
        float x, y, halfW, halfH;
        enum Kind { Hazard, SleepingHazard, Pickup, BadPickup, Oil } kind;
        float vx = 0, vy = 0;  // relative to the camera, world units per second, from the last look
        bool seenBefore = false;
        // For a box that switches on and off (a laser): seconds until it next switches, and how
        // long its on and off phases last, as far as they have been seen; toggleIn < 0 if never seen
        // switching.
        float toggleIn = -1, onFor = 1.8f, offFor = 0.8f;

        /// Whether the box hurts t seconds from now.
        bool OnAt(float t) const;
    };

    /// What the bot remembers of a drawn thing from its earlier looks.
    struct Memory {
        Vec2 pos;
        bool on = true;
        int64_t switchedAt = -1;   // frame of the last on/off switch seen
        int64_t phaseFrames = -1;  // length of the last whole phase seen, frames
    };

    AutoPlayer(int level, uint64_t seed);

    /// Looks at the screen and pushes this frame's events; call before the frame is stepped.
    void Act(int64_t frame, UiInputModule& input, int screenWidth, int screenHeight);

private:
    struct Finger {
        bool down = false;
        bool referenceTaken = false;  // the first drag after a press only sets the touch area's reference
        Vec2 position;
    };

    // The objects the bot looks up by name.
    enum Name {
        RetryButton,
        WatchButton,
        CrystalButton,
        PlayButton,
        Resume,
        DoubleButton,
        Character,
        kNames
    };

    float NextUnit();  // uniform in [0, 1) from the bot's own generator
    /// The first live object of that name, as Engine::Find gives it; one walk of the scene per Act
    /// finds them all.
    SceneObject* Named(Name name);
    Button* ButtonNamed(Name name);
    /// The touch area, the gun and the power-up groups, found again only when scripts came or went.
    void LookUpScripts();
    bool Tap(UiInputModule& input, const Button* button);
    bool TapNamed(UiInputModule& input, Name name);
    void Steer(UiInputModule& input, int screenWidth, int screenHeight);
    void Trace(Vec2 cp);
    void TrackCursor(Vec2 charPos);
    Vec2 ChooseTarget(Vec2 charPos, float halfWidth, bool gunReady);
    bool MaybeShoot(UiInputModule& input, Vec2 charPos);
    void MaybeUsePowerUp(UiInputModule& input);
    void LiftSteering(UiInputModule& input);

    int level_;
    uint64_t state_;
    bool namesFound_ = false;  // named_ holds this Act's look-ups
    std::array<SceneObject*, kNames> named_{};
    uint64_t scriptSetVersion_ = 0;  // the engine's script set the three below were found in
    AnalogController* area_ = nullptr;
    Gun* gun_ = nullptr;
    std::vector<ButtonsBonus*> bonusGroups_;
    int64_t frame_ = 0;
    Finger steer_;
    std::optional<Vec2> pendingTapUp_;  // finger 1 lifts the frame after it touched
    int64_t windowSeenAt_ = -1;
    int64_t lastPowerUp_ = -100000;

    // Where the bot believes the (invisible) cursor is, camera space. It is read back from how the
    // character moved, since the character closes a known share of its gap to the cursor per frame.
    Vec2 cursor_;
    bool cursorKnown_ = false;
    Vec2 lastChar_;
    bool lastCharKnown_ = false;
    bool wasInOil_ = false;
    Vec2 lastCommand_;  // the cursor step the last drag asked for, before the control factor
    // The control factor (1 normal, 0.5 bad control, -1 reversed, -0.5 both) learnt from the effect
    // of the drags: the sum of commanded-times-seen motion over the commanded motion squared.
    float control_ = 1;
    float learnDot_ = 0, learnNorm_ = 0;

    Vec2 target_;
    bool targetKnown_ = false;
    float bestCost_ = 0;
    bool touching_ = false;  // for the trace: a hazard overlaps the character
    int64_t nextDecision_ = 0;
    std::vector<Seen> seen_;  // what is drawn this frame, camera space, with motion since the last look
    AddressTable<Memory> lastSeen_, nowSeen_;  // by the drawn object
    std::optional<float> lastCamX_;
    float cameraSpeed_ = 7;
};
