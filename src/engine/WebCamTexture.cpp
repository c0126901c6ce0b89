/*
 * Shows the first camera that the capture port lists in a texture: the constructor opens its
 * stream, Play() starts it, and Update() reads frames while the state is Playing. With no capture
 * or no device, Play() returns early.
 */
#include "platform/media/WebCamTexture.h"

#include "platform/Log.h"
#include "platform/port/CameraCapture.h"

WebCamTexture::WebCamTexture() {
    CameraCapture* capture = CameraCapture::Current();
    if (!capture) return;
    const auto devices = capture->Devices();
    if (devices.empty()) return;
    device_ = devices.front();
    stream_ = capture->Open(device_);
}

WebCamTexture::~WebCamTexture() {
    if (stream_ && state_ == State::Playing) stream_->Stop();
}

void WebCamTexture::Play() {
    if (!stream_ || state_ == State::Playing) return;
    // A failed start leaves the state alone, so a later Play() tries again.
    if (stream_->Start()) state_ = State::Playing;
}

void WebCamTexture::Pause() {
    if (state_ != State::Playing) return;
    stream_->Stop();
    state_ = State::Paused;
}

void WebCamTexture::Stop() {
    if (state_ == State::Playing) stream_->Stop();
    state_ = State::Stopped;
    texture_->Clear({0, 0, 0, 1});
}

void WebCamTexture::Update() {
    if (state_ == State::Playing) stream_->ReadFrame(*texture_);
}
