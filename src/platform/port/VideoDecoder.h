#pragma once

#include <functional>
#include <memory>
#include <string>

class RuntimeTexture;

/// Reads the frames of one video clip in order. A backend provides the implementation (a real
/// decoder, or a stand-in that only counts frames where nothing is drawn); game code sees only
/// this interface, through the engine's VideoPlayer.
class VideoDecoder {
public:
    struct Info {
        int width = 0;
        int height = 0;
        float framesPerSecond = 0;
        int frameCount = 0;  // frames of the clip; 0 when the container does not say
    };

    virtual ~VideoDecoder() = default;
    /// Opens `path`; on failure returns false and sets `error` to a line naming the file and why.
    virtual bool Open(const std::string& path, std::string* error) = 0;
    virtual Info info() const = 0;
    /// Back to the first frame (the next ReadFrame returns frame 0). False when that failed.
    virtual bool Rewind() = 0;
    /// Reads the next frame into `target` (resized to the clip, RGB24) and applies it; a stand-in
    /// that draws nothing leaves the pixels alone. False at the end of the clip or on an error.
    virtual bool ReadFrame(RuntimeTexture& target) = 0;

    /// Makes the decoder of the running backend; nullptr when there is none.
    static std::unique_ptr<VideoDecoder> Create() { return factory_ ? factory_() : nullptr; }
    /// Set at start-up by the backend and by test fixtures.
    static void SetFactory(std::function<std::unique_ptr<VideoDecoder>()> factory) {
        factory_ = std::move(factory);
    }

private:
    static inline std::function<std::unique_ptr<VideoDecoder>()> factory_;
};
