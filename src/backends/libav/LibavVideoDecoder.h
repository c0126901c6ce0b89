#pragma once

#include <memory>
#include <string>

#include "platform/port/VideoDecoder.h"

/// The video decoder over FFmpeg's libavformat / libavcodec / libswscale (Debian's packages):
/// any clip those read, converted to RGB24. With `decodePixels` false it only demuxes: the frames
/// are counted, nothing is decoded or written (the headless stand-in, which ends after the clip's
/// frame count without paying for decoding).
class LibavVideoDecoder : public VideoDecoder {
public:
    explicit LibavVideoDecoder(bool decodePixels = true);
    ~LibavVideoDecoder() override;
    LibavVideoDecoder(const LibavVideoDecoder&) = delete;
    LibavVideoDecoder& operator=(const LibavVideoDecoder&) = delete;

    bool Open(const std::string& path, std::string* error) override;
    Info info() const override { return info_; }
    bool Rewind() override;
    bool ReadFrame(RuntimeTexture& target) override;

private:
    struct State;
    void Close();
    bool decodePixels_;
    Info info_;
    std::string path_;
    std::unique_ptr<State> s_;
};
