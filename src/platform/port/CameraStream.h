#pragma once

#include "platform/RuntimeTexture.h"

/// One opened camera. Frames are captured only between Start and Stop.
class CameraStream {
public:
    virtual ~CameraStream() = default;
    /// Starts capturing; false (one log line) when the device refuses.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    /// Copies the newest frame into `into` (resized to the frame, RGB24) and applies it; false when
    /// no frame arrived since the last call.
    virtual bool ReadFrame(RuntimeTexture& into) = 0;
};
