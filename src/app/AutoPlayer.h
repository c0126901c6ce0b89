#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Rect.h"
#include "platform/Vec2.h"

class UiInputModule;
class Button;
class SceneObject;

/// A bot that plays through the player's own input path: it looks at what is drawn (sprites in
/// the camera's view, the kinds of their boxes, the visible buttons) and pushes finger events into
/// the UI input module, exactly as a finger would: a drag on the touch area to steer, taps on the
/// shot, power-up, continue and result buttons. It draws its own random numbers from its own seed,
/// so the game's generator is untouched and a seed gives the same run every time.
///
/// Levels: 1 weak (short sight, slow and noisy reactions, never shoots), 2 fair, 3 strong (long
/// sight, shoots hazards ahead, uses power-ups, takes the continue, doubles the haul).
class AutoPlayer {
public:
    /// What the bot sees of one drawn object, in world units.
    struct Seen {
        float x, y, halfW, halfH;
        enum Kind { Hazard, SleepingHazard, Pickup, BadPickup, Oil } kind;
        float vx = 0, vy = 0;  // world units per second, from the last frame's look
    };

    AutoPlayer(int level, uint64_t seed);

    /// Looks at the screen and pushes this frame's events; call before the frame is stepped.
    void Act(int64_t frame, UiInputModule& input, int screenWidth, int screenHeight);

private:
    struct Finger {
        bool down = false;
        Vec2 position;
    };

    float NextUnit();  // uniform in [0, 1) from the bot's own generator
    bool Tap(UiInputModule& input, const Button* button);
    bool TapNamed(UiInputModule& input, const char* name);
    void Steer(UiInputModule& input, int screenWidth, int screenHeight);
    float ChooseTargetY(float charX, float charY);
    void MaybeShoot(UiInputModule& input, float charX, float charY);
    void MaybeUsePowerUp(UiInputModule& input, float charX, float charY);
    void LiftSteering(UiInputModule& input);

    int level_;
    uint64_t state_;
    int64_t frame_ = 0;
    Finger steer_;
    std::optional<Vec2> pendingTapUp_;  // finger 1 lifts the frame after it touched
    float cursorEstimate_ = 0;          // where the bot believes the cursor is (world y)
    bool estimateValid_ = false;
    float targetY_ = 0;
    int64_t nextDecision_ = 0;
    int64_t windowSeenAt_ = -1;
    int64_t lastPowerUp_ = -100000;
    float reverseSign_ = 1;
    float fingerSum_ = 0;  // finger motion and character motion over a short window, to notice
    float charSum_ = 0;    // reversed controls by their effect
    float lastCharY_ = 0;
    int windowFrames_ = 0;
    std::vector<Seen> seen_;  // what is drawn this frame, with motion since the last look
    std::unordered_map<const SceneObject*, Vec2> lastSeen_, nowSeen_;
    std::optional<float> lastCamX_;
    float cameraSpeed_ = 7;
};
