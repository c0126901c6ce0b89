#pragma once

#include <memory>
#include <string>

#include "platform/RuntimeTexture.h"

class CameraStream;

/// The live picture of a camera in a runtime texture. Made on the default camera of
/// CameraCapture::Current(); it captures only while playing, and Update copies the newest frame.
class WebCamTexture {
public:
    enum class State { Stopped, Playing, Paused };

    /// Opens the default camera; without one (or when it cannot be opened) the texture stays
    /// empty and Play does nothing.
    WebCamTexture();
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    void Play();
    /// Stops capturing and keeps the last picture.
    void Pause();
    /// Stops capturing and clears the picture to black.
    void Stop();
    bool isPlaying() const { return state_ == State::Playing; }
    State state() const { return state_; }
    const std::string& deviceName() const { return device_; }

    /// Copies the newest camera frame into the texture while playing (call once per frame).
    void Update();
    const std::shared_ptr<RuntimeTexture>& texture() const { return texture_; }

private:
    std::string device_;
    std::unique_ptr<CameraStream> stream_;
    std::shared_ptr<RuntimeTexture> texture_ = std::make_shared<RuntimeTexture>();
    State state_ = State::Stopped;
};
