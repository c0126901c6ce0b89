#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"

class MeshRenderer;

/// A texture flip-book on a mesh: sets the shared material's texture `fps` times a second.
/// Every object drawn with the same material shows the same frame. Needs at least one frame.
class Animation_seq : public Script {
public:
    float fps = 24;                   // layout value
    std::vector<std::string> frames;  // layout value: texture names
    int frameIndex = 0;
    MeshRenderer* rendererMy = nullptr;  // found when first enabled

    /// First enable: shows frame 0 and starts the repeating timer.
    void OnFirstEnable() override;

private:
    void NextFrame();
};
