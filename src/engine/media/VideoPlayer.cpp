/*
 * Plays a clip by pulling frames from a VideoDecoder into a texture, paced by the game's frame
 * clock. Play opens the decoder on first use and marks a frame as due; OnUpdate then decides when
 * the next frame is wanted and ShowNextFrame reads it. Stop, SetFrame and the end of the clip only
 * flag a rewind, which is carried out just before the next read.
 */
#include "platform/media/VideoPlayer.h"

#include "platform/Assets.h"
#include "platform/FrameClock.h"
#include "platform/Log.h"
#include "platform/RuntimeTexture.h"
#include "platform/port/VideoDecoder.h"

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::EnsureOpen() {
    if (opened_) return true;
    decoder_ = VideoDecoder::Create();
    if (!decoder_) {
        Fail("no video decoder in this build");
        return false;
    }
    std::string error;
    if (!decoder_->Open(Assets::Path(clip), &error)) {
        // With the decoder dropped and opened_ still false, a later Play tries the whole opening
        // again.
        decoder_.reset();
        Fail(error);
        return false;
    }
    opened_ = true;
    return true;
}

void VideoPlayer::Fail(const std::string& why) {
    playing_ = false;
    Log::Error("VIDEO: " + why);
    if (errorReceived) errorReceived(*this, why);
}

int VideoPlayer::frameCount() const {
    return decoder_ ? decoder_->info().frameCount : 0;
}

void VideoPlayer::Play() {
    if (playing_) return;
    if (!EnsureOpen()) return;
    playing_ = true;
    // The next frame shows at the next update; later ones as their time comes.
    frameDue_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    rewindPending_ = true;
    frame_ = 0;
}

void VideoPlayer::SetFrame(long frame) {
    if (frame != 0)
        Log::Error("VIDEO: only the clip's start can be sought (asked for frame " + std::to_string(frame) +
                   ")");
    rewindPending_ = true;
    frame_ = 0;
    clock_ = 0;
}

void VideoPlayer::ShowNextFrame() {
    if (!decoder_) return;
    if (rewindPending_) {
        rewindPending_ = false;
        if (!decoder_->Rewind()) {
            Fail("cannot go back to the start of " + clip);
            return;
        }
    }
    RuntimeTexture scratch;
    RuntimeTexture& target = targetTexture ? *targetTexture : scratch;
    if (!decoder_->ReadFrame(target)) {
        // The end: the next Play starts over.
        playing_ = false;
        // Both flags are set before the callback, so a handler can call Play to loop: Play would
        // return at once if playing_ were still true.
        rewindPending_ = true;
        if (loopPointReached) loopPointReached(*this);
        return;
    }
    ++frame_;
}

void VideoPlayer::OnUpdate() {
    if (!playing_ || !decoder_) return;
    const float fps = decoder_->info().framesPerSecond > 0 ? decoder_->info().framesPerSecond : 30.0f;
    const float step = 1.0f / fps;
    clock_ += FrameClock::deltaTime;
    // At most one clip frame per game frame: a slow frame delays the clip, it does not skip it.
    if (frameDue_) {
        frameDue_ = false;
        clock_ = 0;
        ShowNextFrame();
    } else if (clock_ >= step) {
        clock_ -= step;
        // Keeps at most one step of backlog. At 30 fps (step 0.033 s) a 0.2 s hitch leaves 0.033
        // instead of 0.167, so the clip does not race to catch up.
        if (clock_ > step) clock_ = step;
        ShowNextFrame();
    }
}
