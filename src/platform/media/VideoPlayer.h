#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Script.h"
#include "platform/port/VideoDecoder.h"

class RuntimeTexture;

/// Plays one video clip into a runtime texture (which a RawImage or a material shows), one clip
/// frame per 1/fps seconds of frame time. The decoder comes from the backend (VideoDecoder::Create).
class VideoPlayer : public Script {
public:
    std::string clip;                               // layout value: asset path of the clip
    std::shared_ptr<RuntimeTexture> targetTexture;  // layout value: where the frames go
    /// The clip reached its end (raised once per playing, after its last frame was shown).
    std::function<void(VideoPlayer&)> loopPointReached;
    /// The clip could not be opened or read; the player has stopped.
    std::function<void(VideoPlayer&, const std::string&)> errorReceived;

    ~VideoPlayer() override;

    /// Plays from the current frame (opening the clip on first use).
    void Play();
    /// Stops; the next Play starts from the first frame.
    void Stop();
    /// Moves to frame `frame` (only 0, the clip's start, is supported by every decoder).
    void SetFrame(long frame);
    bool isPlaying() const { return playing_; }
    /// Frames shown since the last start (0 before the first is shown).
    long frame() const { return frame_; }
    /// The clip's frame count, once opened (0 before).
    int frameCount() const;

    void OnUpdate() override;

private:
    bool EnsureOpen();
    void Fail(const std::string& why);
    void ShowNextFrame();

    std::unique_ptr<VideoDecoder> decoder_;
    bool opened_ = false;
    bool playing_ = false;
    bool rewindPending_ = false;
    bool frameDue_ = false;  // the next update shows a frame at once (the first after Play)
    long frame_ = 0;
    float clock_ = 0;  // seconds of frame time since the shown frame became due
};
