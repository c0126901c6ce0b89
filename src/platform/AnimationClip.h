#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"

/// A named clip: a sprite flip-book and/or a colour track, sampled at `fps`.
struct AnimationClip {
    std::string name;
    std::vector<std::string> frames;  // sprite names; empty = keep the renderer's sprite
    std::vector<Color> colors;        // colour keys; empty = keep the renderer's colour
    float fps = 12;
    bool loop = true;
    /// Animation event fired when a non-looping clip reaches its end.
    std::function<void()> onEnd;
};
