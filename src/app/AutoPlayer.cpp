#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "controls/AnalogController.h"
#include "controls/ButtonsBonus.h"
#include "engine/Engine.h"
#include "engine/input/UiInputModule.h"
#include "platform/FrameClock.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/world2d/Camera.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "screens/MultiImageButton.h"
#include "world/Gun.h"

namespace {
constexpr int kTapFinger = 1;
constexpr int kSteerFinger = 0;
constexpr float kBandLow = -4.4f, kBandHigh = 2.4f;  // inside the cursor's band, so no step is dropped
constexpr Vec2 kCharHalf{0.6f, 0.5f};                // half the character's box
constexpr float kFollowRate = 6;                     // the character closes this share of its gap per second
constexpr Vec2 kGunOffset{0.7f, -0.05f};             // where bullets leave, from the character
constexpr float kBulletHalfH = 0.12f;
constexpr float kStep = 0.05f;  // seconds per step of the look ahead

struct Sight {
    float horizon;  // seconds the bot plays forward
    float noise;    // world units of error in its chosen height
    int interval;   // frames between decisions
    bool shoots;
    bool usesPowerUps;
    bool movesSideways;  // also steers left and right
    float margin;        // extra clearance it keeps around hazards
    float hand;          // the farthest the finger moves the cursor in one frame, world units
};

Sight SightOf(int level) {
    switch (level) {
        case 1:
            return {0.3f, 1.4f, 24, false, false, false, 0.0f, 0.05f};
        case 2:
            return {0.8f, 0.3f, 6, true, false, true, 0.1f, 0.3f};
        // Looking further than about half a second does worse, not better: by then hunters and
        // zig-zags have turned, and every plan seems to end in a hit.
        default:
            return {0.6f, 0.0f, 1, true, true, true, 0.18f, 4.0f};
    }
}

float FrameClockDelta() {
    return FrameClock::deltaTime > 0 ? FrameClock::deltaTime : 1.0f / 60.0f;
}

bool Visible(const SceneObject& o) {
    return o.activeInHierarchy() && !o.destroyRequested();
}

/// What the bot asks of a script's class, a bit each: whether it is exactly one of the three kinds
/// the bot keeps, and whether it is (or derives from) a collider.
enum ClassKind : uint8_t {
    kLearnt = 1,
    kArea = 2,
    kGun = 4,
    kBonus = 8,
    kCollider = 16,       // a cast to Collider finds it
    kExactCollider = 32,  // and it is a Collider itself
};

uint8_t LearnKind(const Script& s, const std::type_info& type) {
    uint8_t kind = kLearnt;
    if (type == typeid(AnalogController)) kind |= kArea;
    if (type == typeid(Gun)) kind |= kGun;
    if (type == typeid(ButtonsBonus)) kind |= kBonus;
    if (dynamic_cast<const Collider*>(&s)) kind |= kCollider;
    if (type == typeid(Collider)) kind |= kExactCollider;
    return kind;
}

/// The kind of a script's class. Comparing type information or casting compares the classes' names
/// (several per script, every frame), so the answer is learnt once per class and kept by the address
/// of the class's type information, which stays the same for as long as the process runs (modules
/// are never unloaded). A cast's result depends on the class alone: a script is always held by the
/// same base.
uint8_t KindOf(const Script& s) {
    struct Entry {
        const std::type_info* type = nullptr;
        uint8_t kind = 0;
    };
    constexpr size_t kSize = 256;  // far more classes than the game has; when full, learnt every time
    static thread_local std::array<Entry, kSize> table;
    const std::type_info& type = typeid(s);
    size_t h = (reinterpret_cast<uintptr_t>(&type) >> 4) & (kSize - 1);
    for (size_t probe = 0; probe < kSize; ++probe, h = (h + 1) & (kSize - 1)) {
        Entry& e = table[h];
        if (e.type == &type) return e.kind;
        if (!e.type) {
            e.type = &type;
            e.kind = LearnKind(s, type);
            return e.kind;
        }
    }
    return LearnKind(s, type);
}

/// The first script of `o` a cast to Collider finds, as o.GetScript<Collider>() gives it.
Collider* ColliderScript(const SceneObject& o) {
    for (const auto& s : o.scripts()) {
        if (!s) continue;
        const uint8_t kind = KindOf(*s);
        if (kind & kExactCollider) return static_cast<Collider*>(s.get());
        if (kind & kCollider) return dynamic_cast<Collider*>(s.get());
    }
    return nullptr;
}

Collider* ColliderOf(SceneObject& o) {
    if (auto* c = ColliderScript(o)) return c;
    return o.parent() ? ColliderScript(*o.parent()) : nullptr;
}

/// What the bot sees of the drawn objects, in camera space, with their motion since the last look
/// and, for boxes that switch on and off, when they switched.
void LookAtWorld(std::vector<AutoPlayer::Seen>& out, AddressTable<AutoPlayer::Memory>& last,
                 AddressTable<AutoPlayer::Memory>& now, float dt, int64_t frame) {
    using Seen = AutoPlayer::Seen;
    now.Clear();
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
        Seen seen{p.x - c.x, p.y - c.y, std::fabs(col->size().x * scale.x) * 0.5f,
                  std::fabs(col->size().y * scale.y) * 0.5f, Seen::Hazard};
        if (col->category() & Collider::Hazard) {
            seen.kind = col->enabled() ? Seen::Hazard : Seen::SleepingHazard;
        } else if (col->category() & Collider::Pickup) {
            bool bad = s->sprite.find("reversecontrol") != std::string::npos ||
                       s->sprite.find("badcontrol") != std::string::npos;
            seen.kind = bad ? Seen::BadPickup : Seen::Pickup;
        } else if (col->category() & Collider::Oil) {
            seen.kind = Seen::Oil;
        } else {
            continue;
        }
        AutoPlayer::Memory m;
        m.pos = {seen.x, seen.y};
        m.on = seen.kind != Seen::SleepingHazard;
        if (const AutoPlayer::Memory* it = last.Find(&o); it && dt > 0) {
            const AutoPlayer::Memory& was = *it;
            seen.vx = (seen.x - was.pos.x) / dt;
            seen.vy = (seen.y - was.pos.y) / dt;
            seen.seenBefore = true;
            m.switchedAt = was.switchedAt;
            m.phaseFrames = was.phaseFrames;
            if (was.on != m.on) {
                if (was.switchedAt >= 0) m.phaseFrames = frame - was.switchedAt;
                m.switchedAt = frame;
            }
            if (m.switchedAt >= 0) {
                // Until a whole phase has been seen, expect it on soon and off late.
                if (m.phaseFrames > 0) seen.onFor = seen.offFor = static_cast<float>(m.phaseFrames) * dt;
                float phase = m.on ? seen.onFor : seen.offFor;
                seen.toggleIn = std::max(0.0f, phase - static_cast<float>(frame - m.switchedAt) * dt);
            }
        }
        now.Put(&o, m);
        out.push_back(seen);
    }
    last.swap(now);
}

/// How a seen thing is expected to move over the next moment, relative to the camera.
enum class Motion { Still, Chaser, Flying };

/// A thing drawn on the road scrolls by at the camera's speed; one that heads straight for the
/// character is a hunter and keeps heading for it; anything else flies on as it flew.
Motion MotionOf(const AutoPlayer::Seen& s, Vec2 charPos, float cameraSpeed) {
    if (!s.seenBefore) return Motion::Still;
    if (std::fabs(s.vx + cameraSpeed) < 0.4f && std::fabs(s.vy) < 0.4f) return Motion::Still;
    Vec2 to = charPos - Vec2{s.x, s.y};
    float speed = std::sqrt(s.vx * s.vx + s.vy * s.vy);
    float d = to.Length();
    // A hunter closes a share of its gap per second, no more than about twice it: something faster
    // that happens to head this way is only flying past.
    if (speed > 0.2f && d > 0.05f && speed < 2.5f * d && (s.vx * to.x + s.vy * to.y) > 0.9f * speed * d)
        return Motion::Chaser;
    return Motion::Flying;
}

bool Overlaps(Vec2 a, Vec2 b, float halfW, float halfH) {
    return std::fabs(a.x - b.x) < halfW && std::fabs(a.y - b.y) < halfH;
}

/// Whether two boxes touch at any moment while both move in a straight line from their old to
/// their new places: the character is fast and bars are thin, so checking the ends only misses.
bool TouchesOnTheWay(Vec2 from, Vec2 to, Vec2 otherFrom, Vec2 otherTo, float halfW, float halfH) {
    Vec2 a = from - otherFrom, b = to - otherTo;  // the gap at both ends of the step
    float t0 = 0, t1 = 1;
    auto slab = [&](float p, float q, float half) {
        float d = q - p;
        if (std::fabs(d) < 1e-6f) return std::fabs(p) < half;
        float u = (-half - p) / d, v = (half - p) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        return t0 < t1;
    };
    return slab(a.x, b.x, halfW) && slab(a.y, b.y, halfH);
}

Vec2 CenterOf(const Button* b) {
    auto* rt = b->object().GetScript<RectTransform>();
    return rt ? rt->ScreenRect().center() : Vec2{};
}

bool Usable(const Button* b) {
    return b && Visible(b->object()) && b->interactable();
}

constexpr std::array<std::string_view, 7> kNameText{
    "RetryButton", "WatchButton", "CrystalButton", "PlayButton", "Resume", "DoubleButton", "Character"};

/// Fills in, for every name, the first object in the tree under `roots` (each object before its
/// children, children in order) that has it and is not going away; nullptr where none has. One walk
/// with a stack of its own, stopped as soon as all are found.
void FindNames(const std::vector<std::unique_ptr<SceneObject>>& roots, std::array<SceneObject*, 7>& found) {
    // Per length, the names of that length, a bit each: most objects' names are told apart by
    // length alone, and the rest are compared with those few names only. (A name of 32 letters or
    // more would not compile: the index is checked at compile time.)
    static constexpr std::array<uint8_t, 32> kByLength = [] {
        std::array<uint8_t, 32> bits{};
        for (size_t i = 0; i < kNameText.size(); ++i)
            bits.at(kNameText[i].size()) |= static_cast<uint8_t>(1u << i);
        return bits;
    }();
    using Child = std::unique_ptr<SceneObject>;
    struct Level {
        const Child* next;
        const Child* end;
    };
    static thread_local std::vector<Level> stack;
    stack.clear();
    found.fill(nullptr);
    int missing = static_cast<int>(found.size());
    stack.push_back({roots.data(), roots.data() + roots.size()});
    while (!stack.empty()) {
        Level& top = stack.back();
        if (top.next == top.end) {
            stack.pop_back();
            continue;
        }
        SceneObject& o = **top.next++;
        if (const std::string_view name = o.name(); name.size() < kByLength.size()) {
            if (unsigned bits = kByLength[name.size()]; bits && !o.destroyRequested()) {
                for (; bits; bits &= bits - 1) {
                    const int i = std::countr_zero(bits);
                    if (!found[i] && name == kNameText[i]) {
                        found[i] = &o;
                        if (--missing == 0) return;
                    }
                }
            }
        }
        if (const auto& children = o.children(); !children.empty())
            stack.push_back({children.data(), children.data() + children.size()});
    }
}
}  // namespace

bool AutoPlayer::Seen::OnAt(float t) const {
    bool on = kind != SleepingHazard;
    if (toggleIn < 0) return true;  // never seen switching: a sleeping box may wake any moment
    float left = toggleIn;
    while (t >= left) {
        t -= left;
        on = !on;
        left = on ? onFor : offFor;
        if (left <= 0) return true;
    }
    return on;
}

AutoPlayer::AutoPlayer(int level, uint64_t seed)
    : level_(std::clamp(level, 1, 3)), state_(seed * 2654435761u + 12345) {}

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

SceneObject* AutoPlayer::Named(Name name) {
    if (!namesFound_) {
        static_assert(kNames == kNameText.size());
        FindNames(Engine::Get().roots(), named_);
        namesFound_ = true;
    }
    return named_[name];
}

Button* AutoPlayer::ButtonNamed(Name name) {
    SceneObject* o = Named(name);
    if (!o || !Visible(*o)) return nullptr;
    return o->GetScript<Button>();
}

void AutoPlayer::LookUpScripts() {
    const Engine& engine = Engine::Get();
    if (engine.ScriptSetVersion() == scriptSetVersion_) return;
    scriptSetVersion_ = engine.ScriptSetVersion();
    // One walk over the scripts tells the three kinds apart by their exact type (KindOf): the kinds
    // are final, so that is what a cast to each would find, at a fraction of its cost.
    static_assert(std::is_final_v<AnalogController> && std::is_final_v<Gun> && std::is_final_v<ButtonsBonus>);
    static thread_local std::vector<Script*> scripts;
    scripts.clear();
    engine.FindScripts(scripts);
    area_ = nullptr;
    gun_ = nullptr;
    bonusGroups_.clear();
    for (Script* s : scripts) {
        const uint8_t kind = KindOf(*s);
        if (kind & kArea) {
            if (!area_) area_ = static_cast<AnalogController*>(s);
        } else if (kind & kGun) {
            if (!gun_) gun_ = static_cast<Gun*>(s);
        } else if (kind & kBonus) {
            bonusGroups_.push_back(static_cast<ButtonsBonus*>(s));
        }
    }
}

bool AutoPlayer::TapNamed(UiInputModule& input, Name name) {
    return Tap(input, ButtonNamed(name));
}

void AutoPlayer::LiftSteering(UiInputModule& input) {
    if (!steer_.down) return;
    input.PushUp(kSteerFinger, steer_.position);
    steer_.down = false;
}

void AutoPlayer::Act(int64_t frame, UiInputModule& input, int screenWidth, int screenHeight) {
    frame_ = frame;
    namesFound_ = false;
    if (pendingTapUp_) {
        input.PushUp(kTapFinger, *pendingTapUp_);
        pendingTapUp_.reset();
        return;  // one thing at a time: a tap takes two frames
    }
    const Sight sight = SightOf(level_);

    // Windows first: they pause the run and take the screen.
    bool windowOpen = ButtonNamed(RetryButton) || ButtonNamed(WatchButton) || ButtonNamed(CrystalButton) ||
                      ButtonNamed(PlayButton) || ButtonNamed(Resume);
    if (windowOpen) {
        LiftSteering(input);
        // The character is put back after a continue or a new run: learn its place afresh.
        cursorKnown_ = lastCharKnown_ = targetKnown_ = false;
        if (windowSeenAt_ < 0) windowSeenAt_ = frame;
        int64_t waited = frame - windowSeenAt_;
        int64_t patience = level_ == 1 ? 150 : 50;  // a person reads the window before tapping
        if (waited < patience) return;
        if (sight.usesPowerUps && TapNamed(input, DoubleButton)) return;
        if (level_ >= 2 && (TapNamed(input, WatchButton) || TapNamed(input, CrystalButton))) return;
        if (TapNamed(input, Resume) || TapNamed(input, RetryButton) || TapNamed(input, PlayButton)) {
            windowSeenAt_ = -1;
        }
        return;
    }
    windowSeenAt_ = -1;
    Steer(input, screenWidth, screenHeight);
}

void AutoPlayer::TrackCursor(Vec2 charPos) {
    // Oil under the character slows its follow threefold per slick.
    int oil = 0;
    for (const Seen& s : seen_)
        if (s.kind == Seen::Oil &&
            Overlaps(charPos, {s.x, s.y}, s.halfW + kCharHalf.x, s.halfH + kCharHalf.y))
            ++oil;
    bool inOil = oil > 0;

    Vec2 predicted = cursor_ + lastCommand_ * control_;
    if (!cursorKnown_ || !lastCharKnown_) {
        cursor_ = charPos;  // at rest after a press or a continue, the cursor sits under the character
        cursorKnown_ = true;
    } else if (!inOil && !wasInOil_) {
        // Each frame the character closes kFollowRate * dt of its gap to the cursor, so its step
        // tells where the cursor is, and the cursor's own step tells what the drag really did.
        float share = std::min(1.0f, kFollowRate * FrameClockDelta());
        Vec2 seenCursor = lastChar_ + (charPos - lastChar_) * (1.0f / share);
        Vec2 moved = seenCursor - cursor_;
        float commanded = lastCommand_.x * lastCommand_.x + lastCommand_.y * lastCommand_.y;
        if (commanded > 1e-4f) {
            learnDot_ += moved.x * lastCommand_.x + moved.y * lastCommand_.y;
            learnNorm_ += commanded;
        }
        cursor_ = seenCursor;
    } else {
        cursor_ = predicted;  // in oil the follow share is uncertain: trust the drags
    }
    wasInOil_ = inOil;
    // Once enough drags were made, the ratio of their effect says whether steering is halved or
    // mirrored; the game only ever scales by 0.5 and mirrors, so snap to those.
    if (learnNorm_ > 0.6f) {
        float ratio = learnDot_ / learnNorm_;
        if (std::fabs(ratio) > 0.2f)
            control_ = (ratio < 0 ? -1.0f : 1.0f) * (std::fabs(ratio) < 0.72f ? 0.5f : 1.0f);
        learnDot_ = learnNorm_ = 0;
    }
    lastChar_ = charPos;
    lastCharKnown_ = true;
    lastCommand_ = {};
}

namespace {

/// A thing the look ahead plays forward with the character.
struct Track {
    Vec2 pos;
    Vec2 vel;
    float halfW, halfH;
    Motion motion;
    float rate;  // share of the gap a hunter closes per second
    AutoPlayer::Seen::Kind kind;
    bool done;
    const AutoPlayer::Seen* seen;
};
constexpr int kMaxTracks = 96;

/// The seen things near the character as tracks; their count.
int GatherTracks(const std::vector<AutoPlayer::Seen>& seen, Vec2 charPos, float cameraSpeed, int level,
                 Track* tracks) {
    using Seen = AutoPlayer::Seen;
    int n = 0;
    // Hazards first, so that in a crowded view it is coins that are left out, not hazards.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Seen& s : seen) {
            bool hazard = s.kind == Seen::Hazard || s.kind == Seen::SleepingHazard;
            if (hazard != (pass == 0) || n == kMaxTracks) continue;
            if (s.x + s.halfW < charPos.x - 3 || s.x - s.halfW > charPos.x + 22) continue;
            Motion m = MotionOf(s, charPos, cameraSpeed);
            Vec2 pos{s.x, s.y};
            Vec2 vel = m == Motion::Still ? Vec2{-cameraSpeed, 0} : Vec2{s.vx, s.vy};
            float d = (charPos - pos).Length();
            float rate = m == Motion::Chaser ? std::clamp(vel.Length() / std::max(d, 0.3f), 0.2f, 3.0f) : 0;
            if (level == 1 && m == Motion::Chaser)
                m = Motion::Flying;  // a weak player does not see hunters coming
            tracks[n++] = {pos, vel, s.halfW, s.halfH, m, rate, s.kind, false, &s};
            // A zig-zag flier turns its climb around every second or so: keep clear of both ways.
            if (m == Motion::Flying && std::fabs(vel.y) > 0.3f && n < kMaxTracks)
                tracks[n++] = {pos, {vel.x, -vel.y}, s.halfW, s.halfH, m, rate, s.kind, false, &s};
        }
    }
    return n;
}

/// The terms of the cost of where the look ahead ends, in the order they are added (the sums are
/// float): near hunters, and hunters lined up with the gun. `ends` holds each track's place at the
/// end of the look ahead, `p` the character's. Writes at most two terms per track; their count.
int AfterLookAheadTerms(const Track* tracks, const Vec2* ends, int n, Vec2 p, bool gunReady, int level,
                        float* terms) {
    using Seen = AutoPlayer::Seen;
    int count = 0;
    // After the look ahead hunters still hunt: being far from them, or having one lined up in
    // front of a loaded gun, is worth something.
    for (int k = 0; k < n; ++k) {
        const Track& tr = tracks[k];
        if (tr.kind != Seen::Hazard || tr.motion == Motion::Still) continue;
        Vec2 gap = ends[k] - p;
        if (tr.motion == Motion::Chaser) terms[count++] = 12.0f * std::max(0.0f, 1.0f - gap.Length() / 6.0f);
        if (!gunReady || level == 1) continue;
        // The gun fires to the right only: a hunter should come at the character from the right,
        // at its height, so that it flies into the shot.
        float off = std::fabs(gap.y - kGunOffset.y);
        if (gap.x > 1.3f && gap.x < 12.0f)
            terms[count++] = off < tr.halfH * 0.8f ? -15.0f : std::min(6.0f, 1.5f * off);
        else if (tr.motion == Motion::Chaser && gap.x < 0.5f)
            terms[count++] = 6.0f;
    }
    return count;
}

constexpr int kMaxSteps = 32;
// World units a bound on where things end up is widened by: far more than the rounding of the steps
// of the look ahead can move anything.
constexpr float kBoundSlack = 0.01f;
// Added to how far a track can count from the character, so that rounding never decides a cull.
constexpr float kCullSlack = 0.05f;
// Steps per stretch of the look ahead over which a track's swept box is checked against the
// character's.
constexpr int kChunk = 3;
constexpr int kMaxChunks = (kMaxSteps + kChunk - 1) / kChunk;

/// The box the places `from` .. `to` (inclusive) of `path` lie in.
template <class Get>
void SweptBox(int from, int to, Get get, float& lx, float& hx, float& ly, float& hy) {
    Vec2 q = get(from);
    lx = hx = q.x, ly = hy = q.y;
    for (int i = from + 1; i <= to; ++i) {
        q = get(i);
        lx = std::min(lx, q.x), hx = std::max(hx, q.x);
        ly = std::min(ly, q.y), hy = std::max(hy, q.y);
    }
}

/// What every place the bot considers in one decision shares: the tracks, where those that do not
/// chase the character will be after each step of the look ahead, when the switching ones hurt, and
/// the box each sweeps in each stretch of kChunk steps (grown by the farthest it is felt from the
/// character). Only hunters depend
/// on where the character goes; everything else is played forward once per decision.
struct LookAhead {
    Vec2 charPos;
    float ease;     // share of the gap to the cursor the character closes per step
    float horizon;  // seconds
    float margin;
    float reach;  // the farthest beyond touching that a hazard counts, with slack for rounding
    bool gunReady;
    int level;
    int steps;
    int n;
    int pickups;     // tracks of coins and the like: each may take 1 off a plan's cost
    int gunTargets;  // moving hazards: with the gun ready each may take 15 off after the look ahead
    int chasers;     // tracks that chase the character, in their order
    int chaser[kMaxTracks];
    int pickup[kMaxTracks];  // the pickups' tracks, in their order
    int movers;              // moving hazards (the tracks the end terms are about), in their order
    int mover[kMaxTracks];
    float endShare;  // about the share of its gap to the cursor the character closes over the look ahead
    // A hunter ends the look ahead at about fromSelf * where it is + fromChar * where the character
    // is + fromWay * the way from there to the cursor.
    float fromSelf[kMaxTracks], fromChar[kMaxTracks], fromWay[kMaxTracks];
    Vec2 chaseBase[kMaxTracks];  // fromSelf * where it is + fromChar * where the character is
    struct Box {
        float lowX, highX, lowY, highY;
    };
    Box reachable[kMaxTracks];  // for a pickup: where the character must be to take it, with slack
    // The pickups' boxes of `reachable` in their order, side by side, for a quick count.
    float pickLowX[kMaxTracks], pickHighX[kMaxTracks], pickLowY[kMaxTracks], pickHighY[kMaxTracks];
    Track tracks[kMaxTracks];
    Vec2 path[kMaxTracks][kMaxSteps + 1];  // place after step i (0: now); unused for chasers
    bool on[kMaxTracks][kMaxSteps + 1];    // whether a hazard hurts during step i
    float urgency[kMaxSteps + 1];  // what a hit in step i weighs: early hits leave no time to change plans
    Box box[kMaxTracks][kMaxChunks];
    bool chases[kMaxTracks];  // its motion is Motion::Chaser
    AutoPlayer::Seen::Kind kinds[kMaxTracks];
    // Per track, the sizes a step of the look ahead tests against, worked out once: half the extent
    // the two boxes touch within, then with the margin kept, with a near miss's 0.6, and with reach;
    // and what a hit weighs before its urgency.
    struct Sizes {
        float w, h, touchW, touchH, nearW, nearH, reachW, reachH, hit;
    };
    Sizes size[kMaxTracks];
};

void PrepareLookAhead(LookAhead& look, const std::vector<AutoPlayer::Seen>& seen, Vec2 charPos,
                      float cameraSpeed, int level) {
    using Seen = AutoPlayer::Seen;
    const Sight sight = SightOf(level);
    const float dt = FrameClockDelta();
    look.charPos = charPos;
    look.ease = 1.0f - std::pow(1.0f - std::min(1.0f, kFollowRate * dt), kStep / dt);
    look.horizon = sight.horizon;
    look.margin = sight.margin;
    look.level = level;
    look.steps = std::min(kMaxSteps, static_cast<int>(sight.horizon / kStep + 0.5f));
    for (int i = 1; i <= look.steps; ++i) {
        float t = i * kStep;
        look.urgency[i] = 1.5f - t / look.horizon;
    }
    look.n = GatherTracks(seen, charPos, cameraSpeed, level, look.tracks);
    look.pickups = look.gunTargets = look.chasers = look.movers = 0;
    for (int k = 0; k < look.n; ++k) {
        const Track& tr = look.tracks[k];
        if (tr.kind == Seen::Pickup) look.pickup[look.pickups++] = k;
        if (tr.kind == Seen::Hazard && tr.motion != Motion::Still) {
            ++look.gunTargets;
            look.mover[look.movers++] = k;
        }
        if (tr.motion == Motion::Chaser) look.chaser[look.chasers++] = k;
    }
    {
        // The character after step i is charPos + f_i * (cursor - charPos), f_i = 1 - (1 - ease)^i;
        // a hunter closing share s per step is then a mix of its start, charPos and that way.
        double keep = 1.0 - look.ease, f = 0;
        for (int i = 1; i <= look.steps; ++i) f = 1.0 - (1.0 - f) * keep;
        look.endShare = static_cast<float>(f);
        for (int c = 0; c < look.chasers; ++c) {
            const int k = look.chaser[c];
            const double share = std::min(1.0f, look.tracks[k].rate * kStep);
            double a = 1, b = 0, w = 0, fi = 0;
            for (int i = 1; i <= look.steps; ++i) {
                fi = 1.0 - (1.0 - fi) * keep;
                a = (1 - share) * a;
                b = (1 - share) * b + share;
                w = (1 - share) * w + share * fi;
            }
            look.fromSelf[k] = static_cast<float>(a);
            look.fromChar[k] = static_cast<float>(b);
            look.fromWay[k] = static_cast<float>(w);
            look.chaseBase[k] = look.tracks[k].pos * look.fromSelf[k] + charPos * look.fromChar[k];
        }
    }
    const float reach = std::max(sight.margin, 0.6f) + kCullSlack;
    look.reach = reach;
    for (int k = 0; k < look.n; ++k) {
        const Track& tr = look.tracks[k];
        LookAhead::Sizes& z = look.size[k];
        z.w = tr.halfW + kCharHalf.x, z.h = tr.halfH + kCharHalf.y;
        z.touchW = z.w + look.margin, z.touchH = z.h + look.margin;
        z.nearW = z.w + 0.6f, z.nearH = z.h + 0.6f;
        z.reachW = z.w + look.reach, z.reachH = z.h + look.reach;
        z.hit = tr.seen->toggleIn >= 0 || tr.kind == Seen::Hazard ? 100.0f : 70.0f;
    }
    for (int k = 0; k < look.n; ++k) {
        const Track& tr = look.tracks[k];
        Vec2 pos = tr.pos;
        look.path[k][0] = pos;
        for (int i = 1; i <= look.steps; ++i) {
            float t = i * kStep;
            if (tr.motion != Motion::Chaser) pos = pos + tr.vel * kStep;
            look.path[k][i] = pos;
            // A laser hurts only while on; a little slack for the frames the look ahead skips.
            look.on[k][i] = level == 1 ? tr.kind == Seen::Hazard
                                       : (tr.seen->OnAt(t - kStep - 0.03f) || tr.seen->OnAt(t + 0.03f));
        }
        // The places run one way in each coordinate (each adds the same step, and a float sum with a
        // step of one sign never turns back; a hunter's stay put), so the box of a run of them is
        // that of its first and last.
        auto runBox = [&](int from, int to, float& lx, float& hx, float& ly, float& hy) {
            const Vec2 a = look.path[k][from], b = look.path[k][to];
            lx = std::min(a.x, b.x), hx = std::max(a.x, b.x), ly = std::min(a.y, b.y),
            hy = std::max(a.y, b.y);
        };
        float rx = tr.halfW + kCharHalf.x + reach, ry = tr.halfH + kCharHalf.y + reach;
        for (int c = 0; c * kChunk < look.steps; ++c) {
            // Stretch c holds steps c*kChunk+1 .. (c+1)*kChunk, which start at place c*kChunk.
            float lx, hx, ly, hy;
            runBox(c * kChunk, std::min(look.steps, (c + 1) * kChunk), lx, hx, ly, hy);
            look.box[k][c] = {lx - rx, hx + rx, ly - ry, hy + ry};
        }
        look.chases[k] = tr.motion == Motion::Chaser;
        look.kinds[k] = tr.kind;
        if (tr.kind == Seen::Pickup) {
            if (tr.motion == Motion::Chaser) {
                look.reachable[k] = {-1e9f, 1e9f, -1e9f, 1e9f};  // it comes to the character
            } else {
                float lx, hx, ly, hy;
                runBox(1, look.steps, lx, hx, ly, hy);
                float w = tr.halfW + kCharHalf.x + kBoundSlack, h = tr.halfH + kCharHalf.y + kBoundSlack;
                look.reachable[k] = {lx - w, hx + w, ly - h, hy + h};
            }
        }
    }
    for (int j = 0; j < look.pickups; ++j) {
        const LookAhead::Box& b = look.reachable[look.pickup[j]];
        look.pickLowX[j] = b.lowX, look.pickHighX[j] = b.highX, look.pickLowY[j] = b.lowY,
        look.pickHighY[j] = b.highY;
    }
}

// The bounds that skip places work with the float sum's rounding: a plan's cost is a float
// sum s_N of at most N terms, N <= kMaxSteps * 2 * kMaxTracks + 2 * kMaxTracks + 2 = 6338 (each step
// adds at most two terms per track, the end at most two per track, then the place's two). Each
// addition rounds by at most u = 2^-24 of its result, and no partial sum exceeds (1 + u)^N times the
// sum of the magnitudes of the terms, so continuing from a partial sum s over the rest of the terms,
// the finished cost lies within N u (1 + u)^N (|s| + P + Q) < 3.8e-4 (|s| + P + Q) of the exact
// s + P - Q, P being the rest's terms that add and Q the magnitude of those that take off.
constexpr double kSumSlack = 5e-4;
static_assert(static_cast<double>(kMaxSteps * 2 * kMaxTracks + 2 * kMaxTracks + 2) * 1.001 / (1 << 24) <
              3.8e-4);

/// A value the finished cost of a plan cannot fall below, given its float cost so far, at least
/// `plus` still to be added in terms that add and at most `minus` in terms that take off. From the
/// rounding bound above, the finished cost is at least s - g|s| + P (1 - g) - Q (1 + g) for
/// g = 3.8e-4 < kSumSlack, which only grows with P and falls with Q. The sums in double are off by
/// far less than 1e-9 (a few hundred terms under 1e4): the last term covers them.
double CostFloor(float costSoFar, double plus, double minus) {
    const double s = costSoFar;
    return s - kSumSlack * std::fabs(s) + plus * (1 - kSumSlack) - minus * (1 + kSumSlack) - 1e-6;
}

/// What every place of a row at height `y` shares. The pickups within reach up and down: their boxes
/// across, side by side, and their tracks. And the moving hazards that may add a term where the look ahead
/// ends (hunters, and with the gun ready all of them), with their gap up and down to the character there,
/// which the height alone decides.
struct PlaceRow {
    bool known = false;
    float y = 0;
    int count = 0;
    float lowX[kMaxTracks], highX[kMaxTracks];
    int coin[kMaxTracks];  // their tracks
    struct Mover {
        int k;
        bool chaser;
        bool linedUp;  // the gun is ready and the track may end at its height
        float aside;   // with the gun ready and the track not lined up, the least its gun term can be
        float gapY2;   // the gap up and down, squared
    };
    bool gun = false;  // the gun is ready: every moving hazard has an end term
    // The character's places up and down after each step toward the row (each coordinate eases on
    // its own, so the height alone decides them).
    float pathY[kMaxSteps + 1];
    int movers = 0;
    Mover mover[kMaxTracks];
};

/// The row of places at height `y` (see PlaceRow and RowBounds), worked out again only when the
/// height differs from the last one asked about.
const PlaceRow& RowAt(const LookAhead& look, float y, PlaceRow& row) {
    if (row.known && row.y == y) return row;
    const Vec2 from = look.charPos;
    const float endY = from.y + (y - from.y) * look.endShare;  // as RowBounds's `endX` across
    const float ly = std::min(from.y, endY) - kBoundSlack, hy = std::max(from.y, endY) + kBoundSlack;
    row.known = true;
    row.y = y;
    row.pathY[0] = from.y;
    for (int j = 1; j <= look.steps; ++j)
        row.pathY[j] = row.pathY[j - 1] + (y - row.pathY[j - 1]) * look.ease;
    row.count = 0;
    for (int j = 0; j < look.pickups; ++j)
        if (!(look.pickHighY[j] < ly || look.pickLowY[j] > hy)) {
            row.lowX[row.count] = look.pickLowX[j];
            row.highX[row.count] = look.pickHighX[j];
            row.coin[row.count++] = look.pickup[j];
        }
    const bool gun = look.gunReady && look.level != 1;
    row.movers = 0;
    for (int j = 0; j < look.movers; ++j) {
        const int k = look.mover[j];
        const Track& tr = look.tracks[k];
        const bool chaser = tr.motion == Motion::Chaser;
        const float gapY = chaser ? look.chaseBase[k].y + (y - from.y) * look.fromWay[k] - endY
                                  : look.path[k][look.steps].y - endY;
        // The gun's term is -15 only for a track lined up in front of it.
        const float off = std::max(0.0f, std::fabs(gapY - kGunOffset.y) - kBoundSlack);
        const bool linedUp = gun && off < tr.halfH * 0.8f;
        // Not lined up, it adds min(6, 1.5 off) where it ends in front of the gun, off being no less
        // than the `off` here.
        const float aside = gun && !linedUp ? std::min(6.0f, 1.5f * off) : 0.0f;
        if (chaser || gun) row.mover[row.movers++] = {k, chaser, linedUp, aside, gapY * gapY};
    }
    row.gun = gun;
    return row;
}

// Places of a row bounded together (RowBounds): a fixed count the compiler can work through in
// vector registers; a wider row is taken in several such groups.
constexpr int kLanes = 16;

/// What a plan's cost starts from, before anything is played: at least `plus` still to be added in
/// terms that add; at most `gunMinus` in end terms that take off, and one for each of `coins` coins.
/// `floor` is the least the plan can then cost (CostFloor).
struct PlaceBound {
    double plus, gunMinus, floor;
    int coins;
};

/// The PlaceBounds of N places side by side.
template <int N>
struct RowBound {
    double plus[N], gunMinus[N], floor[N];
    int coins[N];

    PlaceBound operator[](int l) const { return {plus[l], gunMinus[l], floor[l], coins[l]}; }
};

/// The bounds of steering toward the places (xs[l], row.y), l < N, worked out without playing
/// the look ahead step by step: the character's path lies on the way from where it is toward the
/// place, ending at about `endX` across (and the row's end up and down), and where a hunter ends is a
/// known mix of where it and the character are and that way; rounding moves neither by anything near
/// kBoundSlack. A coin away from that way cannot be taken; a hunter close at the end costs at least
/// that much; a moving hazard that cannot end lined up with the gun takes nothing off. Each place's
/// `plus` starts from its own terms and adds the end terms in the order its plan adds them. The N
/// places are worked through side by side without branches (so that the loops run in vector
/// registers), a term that does not apply to a place adding nothing to it.
template <int N>
void RowBounds(const LookAhead& look, const PlaceRow& row, const float* tx, bool targetKnown, Vec2 lastTarget,
               RowBound<N>& out) {
    const Vec2 from = look.charPos;
    const float y = row.y;
    float endX[N], lx[N], hx[N], gapX[N];
    int linedUp[N];  // the end terms of -15 that may apply
    double* plus = out.plus;
    int* coins = out.coins;
    const float rowCost = 0.05f * std::fabs(y + 1.0f);
    // A term that applies to a place is multiplied by 1 and added, one that does not by 0: the same
    // sums as adding it or not, without a branch.
    const float known = targetKnown ? 1.0f : 0.0f;
    for (int l = 0; l < N; ++l) {
        // The place's own terms, as PlanCost adds them at the end.
        const float placeCost = 0.25f * std::fabs(tx[l] + 5.0f) + rowCost;
        const Vec2 move = Vec2{tx[l], y} - lastTarget;
        const float moveCost = 0.5f * std::sqrt(move.x * move.x + move.y * move.y);
        plus[l] = static_cast<double>(placeCost) + moveCost * known;
        linedUp[l] = 0;
        coins[l] = 0;
        // The character's end across, as `from + (target - from) * look.endShare`.
        endX[l] = from.x + (tx[l] - from.x) * look.endShare;
        lx[l] = std::min(from.x, endX[l]) - kBoundSlack;
        hx[l] = std::max(from.x, endX[l]) + kBoundSlack;
    }
    for (int j = 0; j < row.count; ++j) {
        const float low = row.lowX[j], high = row.highX[j];
        for (int l = 0; l < N; ++l) coins[l] += !((high < lx[l]) | (low > hx[l]));
    }
    for (int j = 0; j < row.movers; ++j) {
        const PlaceRow::Mover& mv = row.mover[j];
        const int k = mv.k;
        if (mv.chaser) {
            const float base = look.chaseBase[k].x, way = look.fromWay[k], gapY2 = mv.gapY2;
            for (int l = 0; l < N; ++l) {
                // The gap across between the hunter and the character at the end; a hunter close
                // there costs at least this.
                gapX[l] = base + (tx[l] - from.x) * way - endX[l];
                const float d2 = gapX[l] * gapX[l] + gapY2;
                // 12 max(0, 1 - (|gap| + slack) / 6), added where above nothing.
                const float near = 12.0f * (1.0f - (std::sqrt(d2) + kBoundSlack) / 6.0f);
                plus[l] += near * static_cast<float>((d2 < 36.0f) & (near > 0));
            }
        } else {
            const float endAt = look.path[k][look.steps].x;
            for (int l = 0; l < N; ++l) gapX[l] = endAt - endX[l];
        }
        if (!row.gun) continue;
        // With the gun ready: -15 for a track that may end lined up in front of it; at least `aside`
        // for one that ends in front of it, surely not lined up; 6 for a hunter that ends behind.
        if (mv.linedUp) {
            for (int l = 0; l < N; ++l)
                linedUp[l] += (gapX[l] + kBoundSlack > 1.3f) & (gapX[l] - kBoundSlack < 12.0f);
        } else if (mv.aside > 0) {
            const float aside = mv.aside;
            for (int l = 0; l < N; ++l)
                plus[l] += aside * static_cast<float>((gapX[l] - kBoundSlack > 1.3f) &
                                                      (gapX[l] + kBoundSlack < 12.0f));
        }
        if (mv.chaser)
            for (int l = 0; l < N; ++l) plus[l] += 6.0f * static_cast<float>(gapX[l] + kBoundSlack < 0.5f);
    }
    for (int l = 0; l < N; ++l) {
        out.gunMinus[l] = 15.0 * linedUp[l];
        out.floor[l] = CostFloor(0, plus[l], coins[l] + out.gunMinus[l]);
    }
}

// Hazard tracks remembered over a decision as the ones that hit earlier places: a place near those
// is most often hit by them too.
constexpr int kKillers = 4;
// Of those, how many are played from the start toward every place before its steps.
constexpr int kPlayedAhead = 2;

/// Per-place working memory, kept over a decision's places so that nothing is cleared per place.
struct PlanScratch {
    Vec2 chaseWas[kMaxTracks];  // a chasing track's place before and after the current step
    Vec2 chaseNow[kMaxTracks];
    float after[2 * kMaxTracks];  // the terms of where the look ahead ends
    Vec2 ends[kMaxTracks];        // each track's place when the look ahead ends
    int active[kMaxTracks];
    bool done[kMaxTracks];
    int lastChance[kMaxTracks];
    int chances[kMaxTracks];
    int killers[kKillers];  // the latest first
    int killerCount = 0;
    int hitStep[kMaxTracks];      // per track, the step of its latest hit seen in the decision; 0: none
    double ahead[kMaxSteps + 1];  // terms worked out before their step, summed by the step that adds them
    LookAhead::Box charBox[kMaxChunks];  // the box the character's places in each stretch lie in
    bool charBoxesKnown = false;         // charBox holds them for `path`
    PlaceRow row;
    bool pathMonotone = false;  // each coordinate of `path` runs one way only (see ChooseTarget)

    // The character's places across after each step toward the current place (PathAcross); up and
    // down they are the row's.
    const float* pathX = nullptr;

    /// The character's place after step i toward the current place.
    Vec2 At(int i) const { return {pathX[i], row.pathY[i]}; }

    /// The boxes the character's places in each stretch lie in (stretch c holds steps c*kChunk+1 ..
    /// (c+1)*kChunk, which start at place c*kChunk), all worked out when first asked for; `path`
    /// must then hold every step.
    const LookAhead::Box* CharBoxes(int steps) {
        if (charBoxesKnown) return charBox;
        charBoxesKnown = true;
        for (int c = 0; c * kChunk < steps; ++c) {
            LookAhead::Box& b = charBox[c];
            const int from = c * kChunk, to = std::min(steps, (c + 1) * kChunk);
            if (pathMonotone) {
                const Vec2 a = At(from), z = At(to);
                b.lowX = std::min(a.x, z.x), b.highX = std::max(a.x, z.x);
                b.lowY = std::min(a.y, z.y), b.highY = std::max(a.y, z.y);
            } else {
                SweptBox(
                    from, to, [&](int j) { return At(j); }, b.lowX, b.highX, b.lowY, b.highY);
            }
        }
        return charBox;
    }
};

/// The character's places across while it eases toward `x` from where it is: `out[i]` after step i
/// (`p + (x - p) * ease` a step). Across and up and down ease on their own, so a place's path across
/// is the same in every row, and worked out once per decision.
void PathAcross(const LookAhead& look, float x, float* out) {
    out[0] = look.charPos.x;
    for (int i = 1; i <= look.steps; ++i) out[i] = out[i - 1] + (x - out[i - 1]) * look.ease;
}

/// Whether a track's box for a stretch (grown by how far it counts) meets the character's.
bool Meet(const LookAhead::Box& track, const LookAhead::Box& own) {
    return !(track.highX < own.lowX || track.lowX > own.highX || track.highY < own.lowY ||
             track.lowY > own.highY);
}

/// What a hazard track adds to a plan in step i, the character moving from `before` to `p` and the
/// track from `was` to `pos`: a hit (after which the track adds nothing more), else maybe a near
/// miss; then, for a hunter, its nearness. The same code serves the step by step look ahead and the
/// look at one track ahead of it, so both find the very same float terms.
struct HazardStep {
    float term[2] = {};
    int terms = 0;
    bool hit = false;
};

/// Whether the boxes the character (from `before` to `p`) and a track of sizes `z` (from `was` to
/// `pos`) sweep in a step lie farther apart than anything counts: then there is neither a touch nor
/// a near miss, and the exact test is spared.
[[gnu::always_inline]] inline bool SweptApart(const LookAhead::Sizes& z, Vec2 before, Vec2 p, Vec2 was,
                                              Vec2 pos) {
    return std::min(was.x, pos.x) - std::max(before.x, p.x) > z.reachW ||
           std::min(before.x, p.x) - std::max(was.x, pos.x) > z.reachW ||
           std::min(was.y, pos.y) - std::max(before.y, p.y) > z.reachH ||
           std::min(before.y, p.y) - std::max(was.y, pos.y) > z.reachH;
}

[[gnu::always_inline]] inline HazardStep HazardStepOf(const LookAhead& look, int k, int i, Vec2 before,
                                                      Vec2 p, Vec2 was, Vec2 pos) {
    HazardStep out;
    if (!look.on[k][i]) return out;
    const LookAhead::Sizes& z = look.size[k];
    const float urgency = look.urgency[i];
    const bool apart = SweptApart(z, before, p, was, pos);
    if (!apart && TouchesOnTheWay(before, p, was, pos, z.touchW, z.touchH)) {
        out.term[out.terms++] = z.hit * urgency;
        out.hit = true;
    } else if (!apart && Overlaps(p, pos, z.nearW, z.nearH)) {
        out.term[out.terms++] = 0.4f * urgency;  // a near miss is fine, but room to spare is better
    }
    // A hunter is not passed by: every moment close to it is a chance to be caught. (Three or more
    // away it adds nothing: spare the root.)
    if (const Vec2 d = pos - p; look.tracks[k].motion == Motion::Chaser && d.x * d.x + d.y * d.y < 9.0f)
        out.term[out.terms++] = 0.6f * std::max(0.0f, 1.0f - d.Length() / 3.0f);
    return out;
}

/// Whether HazardStepOf finds a hit (hazards only; it is then its first term, the track's hit weight
/// times the step's urgency), without the terms of a miss.
bool HitsIn(const LookAhead& look, int k, Vec2 before, Vec2 p, Vec2 was, Vec2 pos) {
    const LookAhead::Sizes& z = look.size[k];
    return !SweptApart(z, before, p, was, pos) && TouchesOnTheWay(before, p, was, pos, z.touchW, z.touchH);
}

/// A hunter's place after the step in which the character reached `p`.
Vec2 ChaseStep(const Track& tr, Vec2 was, Vec2 p) {
    return was + (p - was) * std::min(1.0f, tr.rate * kStep);
}

/// Works out ahead of the steps, for hazard track k, every term it will add in the look ahead
/// toward the place `path` leads to (the same terms the step by step look ahead finds, see
/// HazardStepOf) into `ahead` by step; their sum. A track can add nothing in a step its swept box
/// was culled in: a culled box lies farther than reach from the character's, beyond both a touch
/// (margin) and a near miss (0.6), and hunters are never culled.
double LookAheadOfOne(const LookAhead& look, PlanScratch& work, int k, double* ahead) {
    const Track& tr = look.tracks[k];
    double sum = 0;
    if (tr.motion == Motion::Chaser) {
        Vec2 now = tr.pos;
        for (int i = 1; i <= look.steps; ++i) {
            const Vec2 was = now, p = work.At(i);
            now = ChaseStep(tr, was, p);
            const HazardStep step = HazardStepOf(look, k, i, work.At(i - 1), p, was, now);
            for (int j = 0; j < step.terms; ++j) {
                ahead[i] += step.term[j];
                sum += step.term[j];
            }
            if (step.hit) {
                work.hitStep[k] = i;
                break;
            }
        }
        return sum;
    }
    for (int c = 0; c * kChunk < look.steps; ++c) {
        if (!Meet(look.box[k][c], work.CharBoxes(look.steps)[c])) continue;
        const int last = std::min(look.steps, (c + 1) * kChunk);
        for (int i = c * kChunk + 1; i <= last; ++i) {
            const HazardStep step =
                HazardStepOf(look, k, i, work.At(i - 1), work.At(i), look.path[k][i - 1], look.path[k][i]);
            for (int j = 0; j < step.terms; ++j) {
                ahead[i] += step.term[j];
                sum += step.term[j];
            }
            if (step.hit) {
                work.hitStep[k] = i;
                return sum;
            }
        }
    }
    return sum;
}

/// The cost of steering toward `target`: the look ahead played forward with the character easing
/// there. A track that is no hunter and whose swept box over a stretch of steps does not meet the
/// character's cannot touch it nor come near in those steps, so it is left out of them; the costs of
/// the rest are summed in the same order as if all were played (float sums).
///
/// A place only matters if it costs less than `toBeat`, the best so far; a place that cannot win is
/// left as soon as that is certain, and the value returned is then at least `toBeat`, not the cost.
/// What is still to be added to a plan's cost is: terms of at least nothing, -1 for each coin it may
/// still take, the terms of where the look ahead ends, and the place's own terms. The coins and the
/// end terms at their lowest and the place's terms bound the cost first (RowBounds, `bound`; its
/// floor allows for the float sum's rounding, see CostFloor). Then the hazards that hit the places before are
/// played alone toward this place: the terms they will add are certain, and with them CostFloor bounds the
/// cost, before the steps and after each.
float PlanCost(const LookAhead& look, PlanScratch& work, Vec2 target, bool targetKnown, Vec2 lastTarget,
               const PlaceBound& bound, float toBeat) {
    using Seen = AutoPlayer::Seen;
    const int steps = look.steps;
    // What is still to come: at least `plus` in terms that add, at most `gunMinus` plus a coin each
    // of `coinsMay` in terms that take off.
    double plus = bound.plus;
    const double gunMinus = bound.gunMinus;
    int coinsMay = bound.coins;
    if (bound.floor >= toBeat) return toBeat;

    work.charBoxesKnown = false;
    double* ahead = work.ahead;
    // Cleared when first needed: most places are left before anything is worked out ahead.
    bool aheadCleared = false;
    // Where a hazard hit an earlier place, it most often hits this one too. A hit in step j means its
    // first hit comes in step j or before, and the terms of a track are never below nothing, a hit
    // weighing the more the earlier it comes (urgency falls with the step): so it adds at least the
    // term of a hit in step j. The remembered hitters are tried at the steps they last hit in, and
    // the sum `quick` of what they surely add (different tracks) often bounds the place out before
    // anything is played from the start. (A hunter's places do not depend on its hits.)
    double quick = 0;
    float quickOf[kKillers] = {};
    for (int q = 0; q < work.killerCount; ++q) {
        const int k = work.killers[q];
        const int j = work.hitStep[k];
        if (j <= 0 || !look.on[k][j]) continue;  // off then: no hit
        const Track& tr = look.tracks[k];
        Vec2 was = look.path[k][j - 1], pos = look.path[k][j];
        if (tr.motion == Motion::Chaser) {
            pos = tr.pos;
            for (int i = 1; i <= j; ++i) {
                was = pos;
                pos = ChaseStep(tr, was, work.At(i));
            }
        }
        if (!HitsIn(look, k, work.At(j - 1), work.At(j), was, pos)) continue;
        quickOf[q] = look.size[k].hit * look.urgency[j];
        quick += quickOf[q];
        if (CostFloor(0, plus + quick, coinsMay + gunMinus) >= toBeat) return toBeat;
    }
    // The latest hitters played from the start: what they add is then known step by step, and
    // replaces their share of `quick`.
    for (int q = 0; q < std::min(work.killerCount, kPlayedAhead); ++q) {
        if (!aheadCleared) {
            std::fill(std::begin(work.ahead), std::end(work.ahead), 0.0);
            aheadCleared = true;
        }
        plus += LookAheadOfOne(look, work, work.killers[q], ahead);
        quick -= quickOf[q];
        if (CostFloor(0, plus + quick, coinsMay + gunMinus) >= toBeat) return toBeat;
    }
    if (!aheadCleared) std::fill(std::begin(work.ahead), std::end(work.ahead), 0.0);

    // The coins the steps may still take. The steps play a coin only in a stretch where it is among
    // the tracks that may matter (below), which for one that does not chase the character is one
    // whose box meets the character's: after the last such stretch it takes nothing off. `coinsLeft`
    // counts the coins still to be taken or passed; the lower of it and RowBounds's count is what
    // may still come off. Only the coins RowBounds counts can be taken at all (its test, again).
    const int chunks = (steps + kChunk - 1) / kChunk;
    int* lastChance = work.lastChance;  // per coin's track: the last stretch it may be taken in
    int* chances = work.chances;        // the coins' tracks that may be taken, in their order
    int coinsLeft = 0;
    {
        const PlaceRow& row = work.row;
        const LookAhead::Box* own = work.CharBoxes(steps);
        const float endX = look.charPos.x + (target.x - look.charPos.x) * look.endShare;
        const float lx = std::min(look.charPos.x, endX) - kBoundSlack;
        const float hx = std::max(look.charPos.x, endX) + kBoundSlack;
        for (int j = 0; j < row.count; ++j) {
            if ((row.highX[j] < lx) | (row.lowX[j] > hx)) continue;
            const int k = row.coin[j];
            int last = chunks - 1;
            if (!look.chases[k])
                while (last >= 0 && !Meet(look.box[k][last], own[last])) --last;
            if (last < 0) continue;
            lastChance[k] = last;
            chances[coinsLeft++] = k;
        }
    }
    const int mayTake = coinsLeft;
    if (CostFloor(0, plus + quick, std::min(coinsMay, coinsLeft) + gunMinus) >= toBeat) return toBeat;

    for (int c = 0; c < look.chasers; ++c) work.chaseNow[look.chaser[c]] = look.tracks[look.chaser[c]].pos;
    std::fill(std::begin(work.done), std::end(work.done), false);
    int* active = work.active;
    bool* done = work.done;
    int m = 0;
    float cost = 0;
    for (int i = 1; i <= steps; ++i) {
        if ((i - 1) % kChunk == 0) {
            // A new stretch: the tracks that may matter in it, in their order.
            const int c = (i - 1) / kChunk;
            const LookAhead::Box& own = work.CharBoxes(steps)[c];
            m = 0;
            for (int k = 0; k < look.n; ++k)
                if (look.chases[k] || Meet(look.box[k][c], own)) active[m++] = k;
        }
        const Vec2 before = work.At(i - 1), p = work.At(i);
        // Hunters close a share of their gap to the character every step, hit or not.
        for (int c = 0; c < look.chasers; ++c) {
            const int k = look.chaser[c];
            const Vec2 was = work.chaseNow[k];
            work.chaseWas[k] = was;
            work.chaseNow[k] = ChaseStep(look.tracks[k], was, p);
        }
        for (int a = 0; a < m; ++a) {
            const int k = active[a];
            if (done[k]) continue;
            const bool chaser = look.chases[k];
            const Vec2 was = chaser ? work.chaseWas[k] : look.path[k][i - 1];
            const Vec2 pos = chaser ? work.chaseNow[k] : look.path[k][i];
            const float w = look.size[k].w, h = look.size[k].h;
            const Seen::Kind kind = look.kinds[k];
            switch (kind) {
                case Seen::Hazard:
                case Seen::SleepingHazard: {
                    const HazardStep step = HazardStepOf(look, k, i, before, p, was, pos);
                    for (int j = 0; j < step.terms; ++j) cost += step.term[j];
                    if (step.hit) {
                        done[k] = true;
                        work.hitStep[k] = i;
                        // The latest hitter goes first among the killers.
                        int q = 0;
                        while (q < work.killerCount && work.killers[q] != k) ++q;
                        if (q == work.killerCount && q < kKillers) ++work.killerCount;
                        for (q = std::min(q, kKillers - 1); q > 0; --q) work.killers[q] = work.killers[q - 1];
                        work.killers[0] = k;
                    }
                    break;
                }
                case Seen::Oil:
                case Seen::BadPickup:
                    if (Overlaps(p, pos, w, h)) {
                        cost += kind == Seen::Oil ? 6.0f : 12.0f;
                        done[k] = true;
                    }
                    break;
                case Seen::Pickup:
                    if (Overlaps(p, pos, w, h)) {
                        cost -= 1.0f;
                        done[k] = true;
                        if (coinsMay > 0) --coinsMay;
                        --coinsLeft;
                    }
                    break;
            }
        }
        plus -= ahead[i];
        if (i % kChunk == 0 || i == steps) {
            // The end of a stretch: the coins it was the last chance for are passed.
            const int c = (i - 1) / kChunk;
            for (int j = 0; j < mayTake; ++j)
                if (const int k = chances[j]; !done[k] && lastChance[k] == c) --coinsLeft;
        }
        if (CostFloor(cost, plus, std::min(coinsMay, coinsLeft) + gunMinus) >= toBeat) return toBeat;
    }
    for (int k = 0; k < look.n; ++k) work.ends[k] = look.chases[k] ? work.chaseNow[k] : look.path[k][steps];
    const int afterTerms = AfterLookAheadTerms(look.tracks, work.ends, look.n, work.At(steps), look.gunReady,
                                               look.level, work.after);
    for (int j = 0; j < afterTerms; ++j) cost += work.after[j];
    // Stay a little left of the start: obstacles come from the right, so that is where there is
    // most time to see them; do not wander for nothing.
    cost += 0.25f * std::fabs(target.x + 5.0f) + 0.05f * std::fabs(target.y + 1.0f);
    if (targetKnown) cost += 0.5f * (target - lastTarget).Length();
    return cost;
}

}  // namespace

Vec2 AutoPlayer::ChooseTarget(Vec2 charPos, float halfWidth, bool gunReady) {
    const Sight sight = SightOf(level_);
    float xLow = -halfWidth + 1.0f, xHigh = halfWidth - 1.5f;
    Vec2 best = charPos;
    float bestCost = 1e9f;
    // Kept from one decision to the next, so that their arrays (tens of kilobytes) are not cleared every
    // frame: every field a decision reads it writes first (the killers are forgotten below).
    static thread_local LookAhead look;
    static thread_local PlanScratch work;
    work.killerCount = 0;
    std::fill(std::begin(work.hitStep), std::end(work.hitStep), 0);
    work.row.known = false;
    PrepareLookAhead(look, seen_, charPos, cameraSpeed_, level_);
    // Each coordinate of the character's places moves toward the target's and never past it: for
    // 0 <= ease < 1 - 2^-20 the step d = fl(fl(t - p) * ease) has the sign of t - p and
    // |d| <= |t - p| (1 + 2^-24)^2 ease <= |t - p|, so p + d lies between p and t, and so does its
    // rounding, both being floats. The places then run one way in each coordinate, and a stretch's
    // box is that of its first and last places.
    work.pathMonotone = look.ease >= 0 && look.ease < 1 - 1.0 / (1 << 20);
    look.gunReady = gunReady;
    // The places (xs[l], y) of a row, l < n: their bounds are worked out together (xs holds N),
    // and most are left on them; the rest are played in their order, place l's path across being
    // paths + l * kPathLength.
    constexpr int kPathLength = kMaxSteps + 1;
    auto considerRow = [&]<int N>(const float* xs, const float* paths, int n, float y, RowBound<N>& bounds) {
        y = std::clamp(y, kBandLow, kBandHigh);
        const PlaceRow& row = RowAt(look, y, work.row);
        RowBounds<N>(look, row, xs, targetKnown_, target_, bounds);
        for (int l = 0; l < n; ++l) {
            if (bounds.floor[l] >= bestCost) continue;
            const Vec2 t{xs[l], y};
            work.pathX = paths + l * kPathLength;
            float c = PlanCost(look, work, t, targetKnown_, target_, bounds[l], bestCost);
            if (c < bestCost) {
                bestCost = c;
                best = t;
            }
        }
    };
    auto consider = [&](Vec2 t) {
        const float x = std::clamp(t.x, xLow, xHigh);
        float path[kPathLength];
        PathAcross(look, x, path);
        RowBound<1> bound;
        considerRow(&x, path, 1, t.y, bound);
    };
    if (targetKnown_) consider(target_);
    consider(charPos);
    // The places across, the same in every row.
    static thread_local std::vector<float> xs;
    xs.clear();
    if (sight.movesSideways)
        for (float x = xLow; x <= xHigh + 1e-4f; x += 1.0f) xs.push_back(std::clamp(x, xLow, xHigh));
    else
        xs.push_back(std::clamp(charPos.x, xLow, xHigh));
    const int across = static_cast<int>(xs.size());
    // Whole groups of kLanes, the last one padded with copies of the last place (bounded for
    // nothing, never played).
    while (xs.size() % kLanes != 0) xs.push_back(xs.back());
    static thread_local std::vector<float> paths;
    paths.resize(static_cast<size_t>(across) * kPathLength);
    for (int l = 0; l < across; ++l)
        PathAcross(look, xs[static_cast<size_t>(l)], &paths[static_cast<size_t>(l) * kPathLength]);
    RowBound<kLanes> bounds;
    for (float y = kBandLow; y <= kBandHigh + 1e-4f; y += 0.4f)
        for (int from = 0; from < across; from += kLanes)
            considerRow(xs.data() + from, paths.data() + static_cast<size_t>(from) * kPathLength,
                        std::min(kLanes, across - from), y, bounds);
    bestCost_ = bestCost;
    best.y = std::clamp(best.y + (NextUnit() * 2 - 1) * sight.noise, kBandLow, kBandHigh);
    return best;
}

// NIGHTPAW_BOT_TRACE: every 20th frame the plan and the hazards seen, and each touch as it begins.
void AutoPlayer::Trace(Vec2 cp) {
    if (frame_ % 20 == 0) {
        std::fprintf(stderr,
                     "BOT f=%lld char=(%.2f,%.2f) target=(%.2f,%.2f) cursor=(%.2f,%.2f) control=%.1f "
                     "cost=%.1f seen=%zu\n",
                     static_cast<long long>(frame_), cp.x, cp.y, target_.x, target_.y, cursor_.x, cursor_.y,
                     control_, bestCost_, seen_.size());
        for (const Seen& s : seen_)
            if (s.kind == Seen::Hazard || s.kind == Seen::SleepingHazard)
                std::fprintf(stderr, "    kind=%d at (%.2f,%.2f) half=(%.2f,%.2f) v=(%.2f,%.2f) motion=%d\n",
                             static_cast<int>(s.kind), s.x, s.y, s.halfW, s.halfH, s.vx, s.vy,
                             static_cast<int>(MotionOf(s, cp, cameraSpeed_)));
    }
    {
        // What touches the character, when the touch begins: the thing to learn from.
        bool touching = false;
        for (const Seen& s : seen_) {
            if (s.kind != Seen::Hazard ||
                !Overlaps(cp, {s.x, s.y}, s.halfW + kCharHalf.x, s.halfH + kCharHalf.y))
                continue;
            if (!touching_)
                std::fprintf(stderr,
                             "BOT f=%lld touched at char=(%.2f,%.2f) target=(%.2f,%.2f) by half=(%.2f,%.2f) "
                             "at (%.2f,%.2f) v=(%.2f,%.2f) motion=%d cost=%.1f\n",
                             static_cast<long long>(frame_), cp.x, cp.y, target_.x, target_.y, s.halfW,
                             s.halfH, s.x, s.y, s.vx, s.vy, static_cast<int>(MotionOf(s, cp, cameraSpeed_)),
                             bestCost_);
            touching = true;
        }
        touching_ = touching;
    }
}

void AutoPlayer::Steer(UiInputModule& input, int screenWidth, int screenHeight) {
    LookUpScripts();
    SceneObject* character = Named(Character);
    Camera* cam = Camera::main();
    if (!area_ || !character || !cam || !Visible(area_->object())) {
        LiftSteering(input);
        return;
    }
    AnalogController* area = area_;
    auto* rt = area->object().GetScript<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    const Sight sight = SightOf(level_);
    Vec3 camPos = cam->object().worldPosition();
    Vec3 cw = character->worldPosition();
    Vec2 cp{cw.x - camPos.x, cw.y - camPos.y};
    // The cursor may go as far sideways as the view is wide at the band's height.
    float halfWidth =
        screenHeight > 0 ? 5.0f * static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 8.8f;

    seen_.clear();
    LookAtWorld(seen_, lastSeen_, nowSeen_, FrameClockDelta(), frame_);
    if (lastCamX_ && FrameClockDelta() > 0) cameraSpeed_ = (camPos.x - *lastCamX_) / FrameClockDelta();
    lastCamX_ = camPos.x;
    TrackCursor(cp);

    bool gunReady = sight.shoots && gun_ && Usable(gun_->btnShot);
    if (frame_ >= nextDecision_ || !targetKnown_) {
        target_ = ChooseTarget(cp, halfWidth, gunReady);
        targetKnown_ = true;
        nextDecision_ = frame_ + sight.interval;
    }
    if (std::getenv("NIGHTPAW_BOT_TRACE")) Trace(cp);
    if (gunReady && MaybeShoot(input, cp)) return;
    if (sight.usesPowerUps) MaybeUsePowerUp(input);
    if (pendingTapUp_) return;

    if (!steer_.down) {
        steer_.position = r.center();
        steer_.down = true;
        steer_.referenceTaken = false;
        input.PushDown(kSteerFinger, steer_.position);
        return;
    }
    if (!steer_.referenceTaken) {
        // The first drag after a press only tells the touch area where the finger is.
        steer_.referenceTaken = true;
        input.PushMove(kSteerFinger, steer_.position);
        return;
    }
    float sensitivity = area->sensitivity > 0 ? area->sensitivity : 0.04f;
    // Put the cursor on the target in one go (the character then eases there), but never ask for
    // a step that would leave the band: the game drops such a step whole.
    Vec2 want = target_ - cursor_;
    Vec2 step = want * (1.0f / control_);
    float len = step.Length();
    if (len > sight.hand) step = step * (sight.hand / len);
    Vec2 pixels{step.x / sensitivity, -step.y / sensitivity};  // screen y grows down
    if (std::fabs(pixels.x) < 0.5f && std::fabs(pixels.y) < 0.5f) return;
    Vec2 next = steer_.position + pixels;
    Rect inner{r.x + 4, r.y + 4, r.width - 8, r.height - 8};
    if (!inner.Contains(next)) {
        // Out of room on the touch area: lift and touch again at its centre.
        LiftSteering(input);
        return;
    }
    steer_.position = next;
    input.PushMove(kSteerFinger, next);
    lastCommand_ = step;
}

bool AutoPlayer::MaybeShoot(UiInputModule& input, Vec2 charPos) {
    if (!gun_) return false;
    Vec2 muzzle = charPos + kGunOffset;
    // The bullet flies three times the camera's pace in the world, so twice it on screen.
    float bulletSpeed = 2.0f * std::max(cameraSpeed_, 3.0f);
    const Seen* first = nullptr;
    float firstAt = 1e9f;
    bool hunterInView = false;
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Hazard && s.kind != Seen::SleepingHazard) continue;
        Motion m = MotionOf(s, charPos, cameraSpeed_);
        if (m == Motion::Chaser && s.kind == Seen::Hazard) hunterInView = true;
        float ahead = s.x - s.halfW - muzzle.x;
        if (s.x + s.halfW < muzzle.x || ahead > 14.0f) continue;
        Vec2 vel = m == Motion::Still ? Vec2{-cameraSpeed_, 0} : Vec2{s.vx, s.vy};
        float closing = bulletSpeed - vel.x;
        if (closing <= 0.5f) continue;
        float eta = std::max(0.0f, ahead) / closing;
        float y = s.y + vel.y * eta;
        if (std::fabs(y - muzzle.y) > s.halfH + kBulletHalfH - 0.06f) continue;
        if (ahead < firstAt) {
            firstAt = ahead;
            first = &s;
        }
    }
    if (!first) return false;
    // Hunters are what the gun is for (everything else can be steered round); anything else only
    // when steering cannot get clear of it and no hunter is about that the shot should be kept for.
    bool hunter = MotionOf(*first, charPos, cameraSpeed_) == Motion::Chaser;
    bool trapped = bestCost_ >= 60.0f && firstAt < 8.0f;
    if (!hunter && (hunterInView || !trapped)) return false;
    if (std::getenv("NIGHTPAW_BOT_TRACE"))
        std::fprintf(stderr, "BOT f=%lld shoots at (%.2f,%.2f)\n", static_cast<long long>(frame_), first->x,
                     first->y);
    return Tap(input, gun_->btnShot);
}

void AutoPlayer::MaybeUsePowerUp(UiInputModule& input) {
    // Shield or slow time when even the best plan runs into something.
    if (frame_ - lastPowerUp_ < 300 || bestCost_ < 60.0f) return;
    for (ButtonsBonus* g : bonusGroups_) {
        if (!Visible(g->object())) continue;
        for (const Button* b : {static_cast<const Button*>(g->invulnerabilityBtn),
                                static_cast<const Button*>(g->slowtimeBtn)}) {
            if (Tap(input, b)) {
                lastPowerUp_ = frame_;
                return;
            }
        }
    }
}
