#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"
#include "platform/world2d/AnimationClip.h"

class SpriteRenderer;

/// Plays named clips on a sprite renderer. `speed` scales playback (0 freezes it, as the pause
/// does for the character). Steps in its per-frame update by frame time × speed.
class Animator : public Script {
public:
    SpriteRenderer* target = nullptr;  // layout value; the object's own renderer when left empty
    std::vector<AnimationClip> clips;  // layout value; the first plays on creation when autoPlay
    bool autoPlay = true;
    float speed = 1;  // playback rate; 0 freezes, a negative rate is treated as 0

    /// Plays the clip: from the start if another clip was playing or this one had ended,
    /// otherwise on from where it is (calling it every frame keeps it going; after Stop() it
    /// resumes). An unknown name is logged and changes nothing.
    void Play(const std::string& clipName);
    /// Stops and keeps the current frame.
    void Stop();
    /// Makes the clip current at time 0 and shows its first frame; playing goes on if it was on.
    void Rewind(const std::string& clipName);
    bool IsPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    /// Seconds into the current clip.
    float clipTime() const { return time_; }

    // Moments.
    void OnCreate() override;  // finds the renderer, plays the first clip when autoPlay
    void OnUpdate() override;  // advances the current clip

private:
    const AnimationClip* Find(const std::string& name) const;
    void Apply(const AnimationClip& clip);
    void FireEvents(const AnimationClip& clip, float from, float to, bool fromStart);
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool ended_ = false;        // a non-looping clip reached its end
    bool justStarted_ = false;  // events at time 0 fire on the first step
};
