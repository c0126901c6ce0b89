#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/port/CameraCapture.h"

/// Stand-in cameras: `cameras` of them (0: a device without a camera), each a moving colour
/// pattern of 64 × 48 pixels, one new frame per ReadFrame while started.
class LocalCameraCapture : public CameraCapture {
public:
    int cameras = 0;
    int opened = 0;  // streams opened so far (tests read it)

    std::vector<std::string> Devices() override;
    std::unique_ptr<CameraStream> Open(const std::string& device) override;
};
