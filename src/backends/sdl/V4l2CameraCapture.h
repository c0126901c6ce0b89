#pragma once

#include "platform/port/CameraCapture.h"

/// The machine's cameras through Video4Linux2: every /dev/videoN that captures video by
/// streaming. Frames are taken as YUYV 640 × 480 (or what the driver offers nearest) through
/// memory-mapped buffers, never blocking the frame, and turned into RGB24.
class V4l2CameraCapture : public CameraCapture {
public:
    std::vector<std::string> Devices() override;
    std::unique_ptr<CameraStream> Open(const std::string& device) override;
};
