/*
 * Offers numbered cameras whose frames are computed instead of captured. Open matches a name
 * against Devices and hands out a stream, which yields frames between Start and Stop.
 */
#include "backends/local/LocalCameraCapture.h"

#include <cstdint>

#include "platform/Log.h"

namespace {
class PatternStream : public CameraStream {
public:
    bool Start() override {
        started_ = true;
        return true;
    }
    void Stop() override { started_ = false; }
    bool ReadFrame(RuntimeTexture& into) override {
        if (!started_) return false;
        if (into.width() != 64 || into.height() != 48 || into.format() != RuntimeTexture::Format::RGB24)
            into.Reset(64, 48, RuntimeTexture::Format::RGB24);
        ++frame_;
        auto& p = into.pixels();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const size_t at = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 3;
                // The cast keeps the low byte, so red repeats every 64 columns and the pattern
                // moves one pixel left per frame: at frame 1, x = 63 gives 64 * 4 = 256, stored as
                // 0.
                p[at] = static_cast<uint8_t>((x + frame_) * 4);
                p[at + 1] = static_cast<uint8_t>(y * 5);
                p[at + 2] = static_cast<uint8_t>(frame_);
            }
        into.Apply();
        return true;
    }

private:
    bool started_ = false;
    int frame_ = 0;
};
}  // namespace

std::vector<std::string> LocalCameraCapture::Devices() {
    std::vector<std::string> names;
    for (int i = 0; i < cameras; ++i) names.push_back("local camera " + std::to_string(i));
    return names;
}

std::unique_ptr<CameraStream> LocalCameraCapture::Open(const std::string& device) {
    // With cameras at 0 the list is empty, so any name ends in the error and a null stream.
    for (const auto& name : Devices())
        if (name == device) {
            ++opened;
            return std::make_unique<PatternStream>();
        }
    Log::Error("CAMERA: no camera named " + device);
    return nullptr;
}
