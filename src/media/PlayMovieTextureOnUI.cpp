/*
 * Connects a camera texture to a raw image and forwards play, pause and stop to it. The first
 * PlayCameraTexture creates the texture; until then the other controls leave the camera alone, and
 * OnUpdate must run each frame to refresh the picture.
 */
#include "media/PlayMovieTextureOnUI.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/port/CameraCapture.h"
#include "platform/ui/RawImage.h"

void PlayMovieTextureOnUI::PlayCameraTexture() {
    if (!rawimage) return;
    // An image that already has a texture is only shown again, so repeated calls do not create a
    // second camera texture.
    if (!rawimage->runtimeTexture) {
        CameraCapture* capture = CameraCapture::Current();
        if (!capture || capture->Devices().empty()) {
            Log::Info("CAMERA: no camera");
            return;
        }
        rawimage->object().SetActive(true);
        webcamTexture = std::make_shared<WebCamTexture>();
        rawimage->runtimeTexture = webcamTexture->texture();
    } else {
        rawimage->object().SetActive(true);
    }
    // An image that got its picture elsewhere has no camera to play.
    if (webcamTexture) webcamTexture->Play();
}

void PlayMovieTextureOnUI::ChangeCamSelfieToMy() {
    if (finalBtns && finalBtns->activeSelf() && webcamTexture) webcamTexture->Play();
}

void PlayMovieTextureOnUI::Pause() {
    if (webcamTexture) webcamTexture->Pause();
}

void PlayMovieTextureOnUI::Stop() {
    if (webcamTexture) webcamTexture->Stop();
}

void PlayMovieTextureOnUI::StopCameraTexture() {
    // Both textures are kept, so the next PlayCameraTexture reuses them.
    if (rawimage) rawimage->object().SetActive(false);
    if (webcamTexture) webcamTexture->Stop();
}

void PlayMovieTextureOnUI::OnUpdate() {
    if (webcamTexture) webcamTexture->Update();
}
