#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"

/// A named clip: a sprite flip-book and/or a colour track, sampled at `fps`. The clip lasts
/// max(frames, colors) / fps seconds. Frame i shows from i / fps on; colour key i sits at
/// i / fps and the colour blends linearly toward the next key (a looping clip blends its last
/// key back into the first; a clip that does not loop holds its last key).
struct AnimationClip {
    /// Fires when playback passes `time` (seconds from the clip's start); 0 fires on the
    /// first step after a (re)start, the clip's length on its end.
    struct Event {
        float time = 0;
        std::function<void()> action;
    };

    std::string name;
    std::vector<std::string> frames;  // sprite names; empty = keep the renderer's sprite
    std::vector<Color> colors;        // colour keys; empty = keep the renderer's colour
    float fps = 12;                   // frames (and colour keys) per second; must be above 0
    bool loop = true;
    /// Animation event fired once when a non-looping clip reaches its end (the explosion
    /// destroys itself from here).
    std::function<void()> onEnd;
    /// Animation events at given times of the clip, in any order.
    std::vector<Event> events;

    /// Seconds the clip lasts (0 for a clip without frames or colours, or with fps <= 0).
    float Length() const {
        size_t n = frames.size() > colors.size() ? frames.size() : colors.size();
        return fps > 0 ? static_cast<float>(n) / fps : 0.0f;
    }
};
