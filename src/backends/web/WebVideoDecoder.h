#pragma once

#include <string>

#include "platform/port/VideoDecoder.h"

/// The browser build's video stand-in: there is no video codec in the page, so it reads only the
/// MP4 container's boxes for the clip's size, frame rate and frame count, and then "plays" that
/// many frames without drawing them (the story video ends after the clip's length, as a headless
/// run's does). A file that is not an MP4 with one video track fails to open, naming the file.
class WebVideoDecoder : public VideoDecoder {
public:
    bool Open(const std::string& path, std::string* error) override;
    Info info() const override { return info_; }
    bool Rewind() override {
        next_ = 0;
        return true;
    }
    bool ReadFrame(RuntimeTexture& target) override;

private:
    Info info_;
    int next_ = 0;
};
