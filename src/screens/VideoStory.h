#pragma once

#include "platform/Script.h"

class SceneObject;
class VideoPlayer;

/// The story video: a window that plays the intro clip from its first frame, on a texture cleared
/// to black, and closes when the clip ends, on its close button, or when the clip cannot be played.
class VideoStory : public Script {
public:
    // Layout values
    SceneObject* window = nullptr;  // the video window
    VideoPlayer* vp = nullptr;      // plays the clip into the texture the window shows

    void ShowStory();
    void CloseStory();

    /// Creation: clears the texture to black and listens for the clip's end (and failure).
    void OnCreate() override;
    /// First enable: the window starts hidden.
    void OnFirstEnable() override;

private:
    void ClearTexture();
};
