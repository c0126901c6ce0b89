#pragma once

#include <memory>

#include "platform/Script.h"
#include "platform/media/WebCamTexture.h"

class RawImage;
class SceneObject;

/// Shows the device camera's live picture on a raw image; buttons play, pause and stop it.
class PlayMovieTextureOnUI : public Script {
public:
    SceneObject* finalBtns = nullptr;  // the final buttons; while shown, ChangeCamSelfieToMy resumes
    RawImage* rawimage = nullptr;      // the image that shows the picture
    std::shared_ptr<WebCamTexture> webcamTexture;  // made by the first PlayCameraTexture; none at first

    /// Shows the image and plays the camera, making the camera texture the first time. Without a
    /// camera (and no picture yet) it logs "CAMERA: no camera" and leaves the image as it is.
    void PlayCameraTexture();
    /// Plays the camera again while the final buttons are shown.
    void ChangeCamSelfieToMy();
    void Pause();
    void Stop();
    /// Hides the image and stops the camera.
    void StopCameraTexture();

    /// Each frame: the newest camera picture into the texture.
    void OnUpdate() override;
};
