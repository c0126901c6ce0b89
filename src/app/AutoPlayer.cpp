#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/AnalogController.h"
#include "controls/ButtonsBonus.h"
#include "screens/MultiImageButton.h"
#include "engine/Engine.h"
#include "engine/ui/UiInputModule.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/FrameClock.h"
#include "platform/PreferenceStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "world/Gun.h"

namespace {
constexpr int kTapFinger = 1;
constexpr int kSteerFinger = 0;
constexpr float kBandLow = -4.4f, kBandHigh = 2.4f;

struct Sight {
    float lookahead;   // world units ahead the bot considers
    float noise;       // world units of error in its chosen height
    int interval;      // frames between decisions
    bool shoots;
    bool usesPowerUps;
    float gain;        // fraction of the remaining gap closed per frame
};

Sight SightOf(int level) {
    switch (level) {
        case 1: return {2.5f, 1.4f, 24, false, false, 0.05f};
        case 2: return {5.0f, 0.5f, 8, true, false, 0.10f};
        default: return {9.0f, 0.0f, 1, true, true, 0.3f};
    }
}

float FrameClockDelta() { return FrameClock::deltaTime > 0 ? FrameClock::deltaTime : 1.0f / 60.0f; }

bool Visible(const SceneObject& o) { return o.activeInHierarchy() && !o.destroyRequested(); }

Collider* ColliderOf(SceneObject& o) {
    if (auto* c = o.GetScript<Collider>()) return c;
    return o.parent() ? o.parent()->GetScript<Collider>() : nullptr;
}

/// What the bot sees of one drawn object.
void LookAtWorld(std::vector<AutoPlayer::Seen>& out, std::unordered_map<const SceneObject*, Vec2>& last,
                 std::unordered_map<const SceneObject*, Vec2>& now, float dt) {
    using Seen = AutoPlayer::Seen;
    now.clear();
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 c = cam->object().worldPosition();
    float halfH = cam->orthographicSize;
    float halfW = halfH * 2.2f;
    for (const SpriteRenderer* s : SpriteRenderer::All()) {
        if (!s->enabled() || s->color.a <= 0.05f) continue;
        SceneObject& o = s->object();
        if (!Visible(o)) continue;
        Vec3 p = o.worldPosition();
        if (std::fabs(p.x - c.x) > halfW || std::fabs(p.y - c.y) > halfH + 1) continue;
        Collider* col = ColliderOf(o);
        if (!col) continue;
        Vec3 scale = o.worldScale();
        Seen seen{p.x, p.y, std::fabs(col->size.x * scale.x) * 0.5f, std::fabs(col->size.y * scale.y) * 0.5f, Seen::Hazard};
        if (col->category & Collider::Hazard) {
            seen.kind = col->enabled() ? Seen::Hazard : Seen::SleepingHazard;
        } else if (col->category & Collider::Pickup) {
            bool bad = s->sprite.find("reversecontrol") != std::string::npos || s->sprite.find("badcontrol") != std::string::npos;
            seen.kind = bad ? Seen::BadPickup : Seen::Pickup;
        } else if (col->category & Collider::Oil) {
            seen.kind = Seen::Oil;
        } else {
            continue;
        }
        now[&o] = {p.x, p.y};
        if (auto it = last.find(&o); it != last.end() && dt > 0) {
            seen.vx = (p.x - it->second.x) / dt;
            seen.vy = (p.y - it->second.y) / dt;
        }
        out.push_back(seen);
    }
    std::swap(last, now);
}

Vec2 CenterOf(const Button* b) {
    auto* rt = b->object().GetScript<RectTransform>();
    return rt ? rt->ScreenRect().center() : Vec2{};
}

bool Usable(const Button* b) { return b && Visible(b->object()) && b->interactable(); }

Button* ButtonNamed(const char* name) {
    SceneObject* o = Engine::Get().Find(name);
    if (!o || !Visible(*o)) return nullptr;
    return o->GetScript<Button>();
}
}  // namespace

AutoPlayer::AutoPlayer(int level, uint64_t seed) : level_(std::clamp(level, 1, 3)), state_(seed * 2654435761u + 12345) {}

float AutoPlayer::NextUnit() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>((state_ >> 40) & 0xFFFFFF) / static_cast<float>(1 << 24);
}

bool AutoPlayer::Tap(UiInputModule& input, const Button* button) {
    if (!Usable(button) || pendingTapUp_) return false;
    Vec2 p = CenterOf(button);
    input.PushDown(kTapFinger, p);
    pendingTapUp_ = p;
    return true;
}

bool AutoPlayer::TapNamed(UiInputModule& input, const char* name) { return Tap(input, ButtonNamed(name)); }

void AutoPlayer::LiftSteering(UiInputModule& input) {
    if (!steer_.down) return;
    input.PushUp(kSteerFinger, steer_.position);
    steer_.down = false;
}

void AutoPlayer::Act(int64_t frame, UiInputModule& input, int screenWidth, int screenHeight) {
    frame_ = frame;
    if (pendingTapUp_) {
        input.PushUp(kTapFinger, *pendingTapUp_);
        pendingTapUp_.reset();
        return;  // one thing at a time: a tap takes two frames
    }
    const Sight sight = SightOf(level_);

    // Windows first: they pause the run and take the screen.
    bool windowOpen = ButtonNamed("RetryButton") || ButtonNamed("WatchButton") || ButtonNamed("CrystalButton") ||
                      ButtonNamed("PlayButton") || ButtonNamed("Resume");
    if (windowOpen) {
        LiftSteering(input);
        estimateValid_ = false;
        if (windowSeenAt_ < 0) windowSeenAt_ = frame;
        int64_t waited = frame - windowSeenAt_;
        int64_t patience = level_ == 1 ? 150 : 50;  // a person reads the window before tapping
        if (waited < patience) return;
        if (sight.usesPowerUps && TapNamed(input, "DoubleButton")) return;
        if (level_ >= 2 && (TapNamed(input, "WatchButton") || TapNamed(input, "CrystalButton"))) return;
        if (TapNamed(input, "Resume") || TapNamed(input, "RetryButton") || TapNamed(input, "PlayButton")) {
            windowSeenAt_ = -1;
        }
        return;
    }
    windowSeenAt_ = -1;
    Steer(input, screenWidth, screenHeight);
}

float AutoPlayer::ChooseTargetY(float charX, float charY) {
    const Sight sight = SightOf(level_);
    const std::vector<Seen>& seen = seen_;
    float best = charY, bestScore = -1e9f;
    for (float y = kBandLow; y <= kBandHigh + 1e-4f; y += 0.2f) {
        float score = -0.25f * std::fabs(y - charY);
        for (const Seen& s : seen) {
            float ahead = s.x - charX;
            if (ahead + s.halfW < -0.8f || ahead - s.halfW > sight.lookahead) continue;
            float near = 1.0f + std::max(0.0f, sight.lookahead - std::max(0.0f, ahead)) / sight.lookahead;
            // Where a moving thing will be when the character reaches it.
            float closing = std::max(2.0f, cameraSpeed_ - s.vx);
            float eta = std::clamp(std::max(0.0f, ahead) / closing, 0.0f, 1.2f);
            float futureY = s.y + s.vy * eta;
            float dy = std::min(std::fabs(y - s.y), std::fabs(y - futureY));
            bool close = std::fabs(ahead) < 1.6f && std::fabs(s.y - charY) < 1.8f;
            switch (s.kind) {
                case Seen::Hazard: {
                    if (dy < s.halfH + 0.8f) score -= 10.0f * near;
                    if (close && std::fabs(y - s.y) < s.halfH + 1.6f) score -= 20.0f;
                    // A hunter keeps pace with the view and closes in: keep well away from it.
                    bool hunter = std::fabs(s.vx - cameraSpeed_) < 3.0f && std::fabs(s.vx) > 1.0f;
                    if (hunter && std::fabs(ahead) < 6.0f && std::fabs(y - s.y) < 2.6f)
                        score -= 30.0f * (1.0f - std::fabs(ahead) / 6.0f) * (1.0f - std::fabs(y - s.y) / 2.6f);
                    break;
                }
                case Seen::SleepingHazard:
                    if (dy < s.halfH + 0.6f) score -= 3.0f * near;
                    break;
                case Seen::Oil:
                case Seen::BadPickup:
                    if (dy < s.halfH + 0.6f) score -= 1.5f * near;
                    break;
                case Seen::Pickup:
                    if (dy < 0.6f && ahead > -0.3f) score += 2.0f * near;
                    break;
            }
        }
        if (score > bestScore) {
            bestScore = score;
            best = y;
        }
    }
    best += (NextUnit() * 2 - 1) * sight.noise;
    return std::clamp(best, kBandLow, kBandHigh);
}

void AutoPlayer::Steer(UiInputModule& input, int screenWidth, int screenHeight) {
    (void)screenWidth;
    (void)screenHeight;
    std::vector<AnalogController*> areas;
    Engine::Get().FindScripts(areas);
    SceneObject* character = Engine::Get().Find("Character");
    if (areas.empty() || !character || !Visible(areas[0]->object())) {
        LiftSteering(input);
        return;
    }
    AnalogController* area = areas[0];
    auto* rt = area->object().GetScript<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    Vec2 centre = r.center();
    const Sight sight = SightOf(level_);
    Vec3 cp = character->worldPosition();

    seen_.clear();
    LookAtWorld(seen_, lastSeen_, nowSeen_, FrameClockDelta());
    if (Camera* cam = Camera::main()) {
        float x = cam->object().worldPosition().x;
        if (lastCamX_ && FrameClockDelta() > 0) cameraSpeed_ = (x - *lastCamX_) / FrameClockDelta();
        lastCamX_ = x;
    }
    if (!estimateValid_) {
        cursorEstimate_ = cp.y;
        estimateValid_ = true;
        lastCharY_ = cp.y;
    }
    if (frame_ >= nextDecision_) {
        targetY_ = ChooseTargetY(cp.x, cp.y);
        nextDecision_ = frame_ + sight.interval;
    }
    if (std::getenv("NIGHTPAW_BOT_TRACE") && frame_ % 20 == 0) {
        const std::vector<Seen>& seen = seen_;
        std::fprintf(stderr, "BOT f=%lld char=(%.2f,%.2f) target=%.2f est=%.2f seen=%zu finger=(%.0f,%.0f) rect=(%.0f,%.0f,%.0f,%.0f)\n",
                     static_cast<long long>(frame_), cp.x, cp.y, targetY_, cursorEstimate_, seen.size(), steer_.position.x,
                     steer_.position.y, r.x, r.y, r.width, r.height);
        for (const Seen& s : seen)
            if (s.x > cp.x - 1 && s.x < cp.x + 6)
                std::fprintf(stderr, "    kind=%d at (%.2f,%.2f) half=(%.2f,%.2f)\n", static_cast<int>(s.kind), s.x - cp.x, s.y,
                             s.halfW, s.halfH);
    }
    if (sight.shoots) MaybeShoot(input, cp.x, cp.y);
    if (sight.usesPowerUps) MaybeUsePowerUp(input, cp.x, cp.y);
    if (pendingTapUp_) return;

    // Notice reversed controls by what the drag does to the character.
    charSum_ += cp.y - lastCharY_;
    lastCharY_ = cp.y;
    if (++windowFrames_ >= 40) {
        if (std::fabs(fingerSum_) > 0.8f && fingerSum_ * charSum_ < 0 && std::fabs(charSum_) > 0.2f) reverseSign_ = -reverseSign_;
        fingerSum_ = charSum_ = 0;
        windowFrames_ = 0;
    }

    if (!steer_.down) {
        steer_.position = centre;
        steer_.down = true;
        input.PushDown(kSteerFinger, centre);
        return;
    }
    float sensitivity = area->sensitivity > 0 ? area->sensitivity : 0.04f;
    // Keep the estimate honest: the character eases toward the cursor, so drift back to it.
    cursorEstimate_ += (cp.y - cursorEstimate_) * 0.02f;
    float wantDelta = (targetY_ - cursorEstimate_) * sight.gain * 4.0f;
    float pixels = std::clamp(-wantDelta / sensitivity * reverseSign_, -30.0f, 30.0f);  // screen y grows down
    if (std::fabs(pixels) < 0.5f) return;
    Vec2 next{steer_.position.x, steer_.position.y + pixels};
    if (!r.Contains(next) || !r.Contains({next.x, next.y + (pixels > 0 ? 4.0f : -4.0f)})) {
        // Out of room on the touch area: lift and touch again at its centre (the first drag after a
        // press only takes the reference, so nothing jumps).
        LiftSteering(input);
        return;
    }
    steer_.position = next;
    input.PushMove(kSteerFinger, next);
    float applied = -pixels * sensitivity * reverseSign_;
    cursorEstimate_ = std::clamp(cursorEstimate_ + applied, -5.0f, 3.0f);
    fingerSum_ += -pixels * sensitivity;
}

void AutoPlayer::MaybeShoot(UiInputModule& input, float charX, float charY) {
    std::vector<Gun*> guns;
    Engine::Get().FindScripts(guns);
    if (guns.empty() || !Usable(guns[0]->btnShot)) return;
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Hazard && s.kind != Seen::SleepingHazard) continue;
        float ahead = s.x - charX;
        if (ahead > 0.5f && ahead < 12.0f && std::fabs(s.y - charY) < s.halfH + 0.4f) {
            Tap(input, guns[0]->btnShot);
            return;
        }
    }
}

void AutoPlayer::MaybeUsePowerUp(UiInputModule& input, float charX, float charY) {
    if (frame_ - lastPowerUp_ < 600) return;
    int dangers = 0;
    for (const Seen& s : seen_)
        if (s.kind == Seen::Hazard && s.x > charX && s.x - charX < 8 && std::fabs(s.y - charY) < 3) ++dangers;
    if (dangers < 3) return;
    std::vector<ButtonsBonus*> groups;
    Engine::Get().FindScripts(groups);
    for (ButtonsBonus* g : groups) {
        if (!Visible(g->object())) continue;
        for (const Button* b : {static_cast<const Button*>(g->invulnerabilityBtn), static_cast<const Button*>(g->slowtimeBtn),
                                static_cast<const Button*>(g->magnitBtn)}) {
            if (Tap(input, b)) {
                lastPowerUp_ = frame_;
                return;
            }
        }
    }
}
