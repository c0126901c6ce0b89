#pragma once

#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Script.h"

class SpriteRenderer;

/// Plays named clips on a sprite renderer. `speed` scales playback (0 freezes it, as the pause
/// does for the character). Steps in its per-frame update by frame time.
class Animator : public Script {
public:
    SpriteRenderer* target = nullptr;  // layout value
    std::vector<AnimationClip> clips;  // layout value; the first plays on creation when autoPlay
    bool autoPlay = true;
    float speed = 1;

    void Play(const std::string& clipName);  // from the start if another clip was playing
    void Stop();                             // stops and keeps the current frame
    void Rewind(const std::string& clipName);  // sets the clip's time to 0
    bool IsPlaying() const { return playing_; }
    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    const AnimationClip* Find(const std::string& name) const;
    void Apply(const AnimationClip& clip);
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};
