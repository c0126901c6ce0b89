/*
 * Reads a clip through FFmpeg in two modes that share Open, Rewind and one State. Open builds the
 * State step by step, and a failure at any step discards it, so a null s_ means that nothing is
 * open. ReadFrame then either counts video packets or pulls decoded pictures and converts them
 * into the caller's texture. Both paths keep framesRead and drained up to date, and Rewind relies
 * on these to know whether the position has moved.
 */
#include "backends/libav/LibavVideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "platform/RuntimeTexture.h"

struct LibavVideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scale = nullptr;
    int stream = -1;
    bool drained = false;  // the demuxer is at its end and the decoder was told so
    int framesRead = 0;

    // Also runs for a half-built State after a failed Open. The FFmpeg free functions used here
    // accept null pointers, so members not yet set need no tests.
    ~State() {
        sws_freeContext(scale);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

LibavVideoDecoder::LibavVideoDecoder(bool decodePixels) : decodePixels_(decodePixels) {}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
LibavVideoDecoder::~LibavVideoDecoder() = default;

void LibavVideoDecoder::Close() {
    s_.reset();
    info_ = {};
}

bool LibavVideoDecoder::Open(const std::string& path, std::string* error) {
    Close();
    path_ = path;
    // Builds the message before closing and returns false, so a failing step can report and clean
    // up in one statement.
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        Close();
        return false;
    };
    s_ = std::make_unique<State>();
    int rc = avformat_open_input(&s_->format, path.c_str(), nullptr, nullptr);
    if (rc < 0) return fail("cannot open (" + AvError(rc) + ")");
    rc = avformat_find_stream_info(s_->format, nullptr);
    if (rc < 0) return fail("no stream information (" + AvError(rc) + ")");
    const AVCodec* codec = nullptr;
    // Lets FFmpeg choose the video stream and a decoder for it. The index is kept because packets
    // of other streams, such as sound, come from the same file and must be skipped.
    s_->stream = av_find_best_stream(s_->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s_->stream < 0 || !codec) return fail("no video stream that this build can decode");
    AVStream* st = s_->format->streams[s_->stream];
    s_->codec = avcodec_alloc_context3(codec);
    if (!s_->codec || avcodec_parameters_to_context(s_->codec, st->codecpar) < 0)
        return fail("cannot set up the decoder");
    rc = avcodec_open2(s_->codec, codec, nullptr);
    if (rc < 0) return fail("cannot open the decoder (" + AvError(rc) + ")");
    s_->packet = av_packet_alloc();
    s_->frame = av_frame_alloc();
    if (!s_->packet || !s_->frame) return fail("out of memory");
    if (s_->codec->width <= 0 || s_->codec->height <= 0) return fail("the video has no size");

    info_.width = s_->codec->width;
    info_.height = s_->codec->height;
    // The average rate is preferred; r_frame_rate stands in when the container gives none. If
    // neither is usable, framesPerSecond is 0, meaning unknown.
    AVRational rate = st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate;
    info_.framesPerSecond = rate.num > 0 && rate.den > 0 ? static_cast<float>(av_q2d(rate)) : 0.0f;
    // Many containers do not state a frame count, so 0 means unknown here, not an empty clip.
    info_.frameCount = st->nb_frames > 0 ? static_cast<int>(st->nb_frames) : 0;
    return true;
}

bool LibavVideoDecoder::Rewind() {
    if (!s_) return false;
    if (s_->framesRead == 0 && !s_->drained) return true;  // already at the start
    if (av_seek_frame(s_->format, s_->stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        // Some containers cannot seek: open the file again.
        std::string ignored;
        return Open(path_, &ignored);
    }
    // Drops pictures and references the decoder still holds from before the seek, and lets it
    // accept packets again after it was drained.
    avcodec_flush_buffers(s_->codec);
    s_->drained = false;
    s_->framesRead = 0;
    return true;
}

bool LibavVideoDecoder::ReadFrame(RuntimeTexture& target) {
    if (!s_) return false;
    if (!decodePixels_) {
        // Demux only: one packet of the video stream is one frame.
        while (av_read_frame(s_->format, s_->packet) >= 0) {
            const bool video = s_->packet->stream_index == s_->stream;
            av_packet_unref(s_->packet);
            if (video) {
                ++s_->framesRead;
                return true;
            }
        }
        s_->drained = true;
        return false;
    }
    for (;;) {
        // Asks for a picture before feeding more data, since one packet may yield none or several.
        // EAGAIN means the decoder needs input; other errors end the read.
        int rc = avcodec_receive_frame(s_->codec, s_->frame);
        if (rc == 0) break;
        if (rc == AVERROR_EOF) return false;
        if (rc != AVERROR(EAGAIN)) return false;
        if (s_->drained) return false;
        rc = av_read_frame(s_->format, s_->packet);
        if (rc < 0) {
            s_->drained = true;
            // A null packet puts the decoder into draining: later calls return the delayed
            // pictures one by one and then AVERROR_EOF.
            avcodec_send_packet(s_->codec, nullptr);  // flush the frames still held
            continue;
        }
        if (s_->packet->stream_index == s_->stream) avcodec_send_packet(s_->codec, s_->packet);
        // Every packet read must be released, including those of other streams, or its buffer
        // would leak.
        av_packet_unref(s_->packet);
    }
    const int w = s_->frame->width, h = s_->frame->height;
    if (target.width() != w || target.height() != h || target.format() != RuntimeTexture::Format::RGB24)
        target.Reset(w, h, RuntimeTexture::Format::RGB24);
    // Reuses the converter while size and pixel format stay the same and replaces it when they
    // change, so the returned pointer must be stored back.
    s_->scale = sws_getCachedContext(s_->scale, w, h, static_cast<AVPixelFormat>(s_->frame->format), w, h,
                                     AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s_->scale) return false;
    // RGB24 is a packed format, so the first plane holds the whole picture and the others stay
    // null.
    uint8_t* dst[4] = {target.pixels().data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {static_cast<int>(target.RowBytes()), 0, 0, 0};
    sws_scale(s_->scale, s_->frame->data, s_->frame->linesize, 0, h, dst, dstStride);
    av_frame_unref(s_->frame);
    ++s_->framesRead;
    target.Apply();
    return true;
}
