#include "platform/world2d/Animator.h"

#include <cmath>

#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/world2d/SpriteRenderer.h"

namespace {
// Frame time sums drift by a few ulps: 30 steps of 1/60 s must reach a 0.5 s clip's end.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

const AnimationClip* Animator::Find(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::OnCreate() {
    if (!target) target = object().GetScript<SpriteRenderer>();
    if (autoPlay && !clips.empty()) Play(clips.front().name);
}

void Animator::Play(const std::string& clipName) {
    const AnimationClip* clip = Find(clipName);
    if (!clip) {
        Log::Error("ANIM: no clip '" + clipName + "' on '" + object().name() + "'");
        return;
    }
    if (clipName != current_ || ended_) {
        current_ = clipName;
        time_ = 0;
        ended_ = false;
        justStarted_ = true;
        Apply(*clip);
    }
    playing_ = true;
}

void Animator::Stop() {
    playing_ = false;
}

void Animator::Rewind(const std::string& clipName) {
    const AnimationClip* clip = Find(clipName);
    if (!clip) {
        Log::Error("ANIM: no clip '" + clipName + "' on '" + object().name() + "'");
        return;
    }
    current_ = clipName;
    time_ = 0;
    ended_ = false;
    justStarted_ = true;
    Apply(*clip);
}

void Animator::OnUpdate() {
    if (!playing_) return;
    const AnimationClip* clip = Find(current_);
    if (!clip) {  // the clip list changed under us
        playing_ = false;
        return;
    }
    float step = FrameClock::deltaTime * speed;
    if (!(step > 0)) return;  // frozen (speed 0), or a negative / NaN rate
    float length = clip->Length();
    if (length <= 0) {
        if (clip->fps <= 0)
            Log::Error("ANIM: clip '" + current_ + "' on '" + object().name() + "' has fps <= 0");
        playing_ = false;
        return;
    }
    float from = time_;
    float to = time_ + step;
    bool fromStart = justStarted_;
    justStarted_ = false;
    if (clip->loop) {
        if (to >= length) {
            std::string name = current_;
            FireEvents(*clip, from, length, fromStart);
            clip = Find(name);
            if (!clip || current_ != name) return;  // an event switched clips
            to = std::fmod(to, length);
            from = 0;
            fromStart = true;
        }
        time_ = to;
        Apply(*clip);
        FireEvents(*clip, from, to, fromStart);
        return;
    }
    if (to + kTimeEpsilon < length) {
        time_ = to;
        Apply(*clip);
        FireEvents(*clip, from, to, fromStart);
        return;
    }
    // The end of a clip that does not loop: show its last frame, stop, then tell (once).
    time_ = length;
    playing_ = false;
    ended_ = true;
    Apply(*clip);
    std::string name = current_;
    FireEvents(*clip, from, length, fromStart);
    // An event may have changed the clip list or started another clip: look the clip up again.
    if (current_ == name && ended_)
        if (const AnimationClip* still = Find(name); still && still->onEnd) {
            auto onEnd = still->onEnd;  // the handler may replace the clips
            onEnd();
        }
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool fromStart) {
    if (clip.events.empty()) return;
    // Copy the due actions first: an action may change the clip list.
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationClip::Event& e = clip.events[i];
        bool due =
            (e.time > from + kTimeEpsilon || (fromStart && e.time >= from)) && e.time <= to + kTimeEpsilon;
        if (due && e.action) {
            auto action = e.action;
            std::string name = current_;
            action();
            if (current_ != name || Find(name) != &clip) return;
        }
    }
}

void Animator::Apply(const AnimationClip& clip) {
    if (!target) return;
    float pos = time_ * clip.fps + kTimeEpsilon;
    size_t index = pos > 0 ? static_cast<size_t>(pos) : 0;
    if (!clip.frames.empty()) {
        size_t i = index < clip.frames.size()
                       ? index
                       : (clip.loop ? index % clip.frames.size() : clip.frames.size() - 1);
        if (target->sprite != clip.frames[i])
            target->sprite = clip.frames[i];  // most frames show the same picture
    }
    if (!clip.colors.empty()) {
        size_t n = clip.colors.size();
        float frac = pos - static_cast<float>(index);
        if (frac < 0) frac = 0;
        if (n == 1) {
            target->color = clip.colors[0];
        } else if (index + 1 < n) {
            target->color = Color::Lerp(clip.colors[index], clip.colors[index + 1], frac);
        } else if (clip.loop) {
            size_t i = index % n;
            target->color = Color::Lerp(clip.colors[i], clip.colors[(i + 1) % n], frac);
        } else {
            target->color = clip.colors[n - 1];
        }
    }
}
