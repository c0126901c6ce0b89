#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/port/CameraStream.h"

/// The device's cameras.
class CameraCapture {
public:
    virtual ~CameraCapture() = default;
    /// The cameras present, the default first; empty when the device has none.
    virtual std::vector<std::string> Devices() = 0;
    /// Opens a camera of Devices(); nullptr (one log line) when it cannot be opened.
    virtual std::unique_ptr<CameraStream> Open(const std::string& device) = 0;

    /// The cameras the game uses (set at start-up and by test fixtures); nullptr: no camera.
    static CameraCapture* Current() { return current_; }
    static void SetCurrent(CameraCapture* capture) { current_ = capture; }

private:
    static inline CameraCapture* current_ = nullptr;
};
