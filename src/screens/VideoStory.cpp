/*
 * Plays the story clip in its own window. ShowStory rewinds and starts it, and CloseStory is the
 * common way out, also for the two player callbacks.
 */
#include "screens/VideoStory.h"

#include "platform/Color.h"
#include "platform/RuntimeTexture.h"
#include "platform/SceneObject.h"
#include "platform/media/VideoPlayer.h"

void VideoStory::ClearTexture() {
    if (vp && vp->targetTexture) vp->targetTexture->Clear(Color::Black());
}

void VideoStory::OnCreate() {
    ClearTexture();
    if (!vp) return;
    // The callbacks capture this, so each tests the token before touching the object.
    auto alive = aliveToken();
    vp->loopPointReached = [this, alive](VideoPlayer&) {
        if (*alive) CloseStory();
    };
    // A clip that cannot be played closes the window instead of leaving a black one open.
    vp->errorReceived = [this, alive](VideoPlayer&, const std::string&) {
        if (*alive) CloseStory();
    };
}

void VideoStory::OnFirstEnable() {
    if (window) window->SetActive(false);
}

void VideoStory::ShowStory() {
    // Cleared before the window appears, so no picture from an earlier viewing shows.
    ClearTexture();
    if (vp) vp->SetFrame(0);
    if (window) window->SetActive(true);
    if (vp) vp->Play();
}

void VideoStory::CloseStory() {
    if (vp) vp->Stop();
    if (window) window->SetActive(false);
}
