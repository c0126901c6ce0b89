// The entry of the video module (nightpaw-video.so): a new decoder over FFmpeg's libraries, so that
// only a run that plays a video loads them. The caller owns the decoder.

#include "backends/libav/LibavVideoDecoder.h"

extern "C" VideoDecoder* nightpaw_video_decoder_new(bool decodePixels) {
    return new LibavVideoDecoder(decodePixels);
}
