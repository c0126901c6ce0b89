// Makes the intro clip (assets/video/intro.mp4): a few seconds of the night city in the game's art
// style (sky, moon, three layers of buildings with lit windows scrolling at their own speeds, a
// neon sign, rain, and the cat running along the rooftops), drawn frame by frame and encoded as
// MPEG-4 Part 2 with libavcodec, the encoder every Debian build of FFmpeg carries.
//
//   nightpaw_make_clip OUT.mp4 [SECONDS]
//
// The drawing is deterministic (a fixed-seed generator); the encoder's output may differ between
// FFmpeg versions, so the committed clip is the one this tool made on Debian 12.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Both sides must stay even, because YUV420P stores colour at half the width and height.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 24;

struct Rgb {
    uint8_t r, g, b;
};
// Takes 0xRRGGBB; each cast keeps the low 8 bits, so 0xffd27a gives ff, d2 and 7a.
constexpr Rgb Hex(unsigned v) {
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}
// Blends from a (t = 0) to b (t = 1). The difference is computed as int, so falling values work:
// 200 towards 100 at 0.25 gives 175. Keep t within 0..1, or the result may not fit a byte.
Rgb Mix(Rgb a, Rgb b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Packed RGB, three bytes a pixel and no padding between rows; main passes the same layout to the
// scaler as kWidth * 3. The shapes all write through Set, which clips, so callers may draw partly
// off screen.
struct Canvas {
    std::vector<uint8_t> px = std::vector<uint8_t>(kWidth * kHeight * 3);
    // Blends over what is already there, so the order of drawing decides the result.
    void Set(int x, int y, Rgb c, float alpha = 1) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        uint8_t* p = &px[(y * kWidth + x) * 3];
        Rgb mixed = Mix({p[0], p[1], p[2]}, c, alpha);
        p[0] = mixed.r;
        p[1] = mixed.g;
        p[2] = mixed.b;
    }
    // Clamps the range before looping: x = -10 with w = 30 fills columns 0 to 19. A zero or
    // negative size draws nothing.
    void Rect(int x, int y, int w, int h, Rgb c, float alpha = 1) {
        for (int j = std::max(0, y); j < std::min(kHeight, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(kWidth, x + w); ++i) Set(i, j, c, alpha);
    }
    void Disc(float cx, float cy, float r, Rgb c, float alpha = 1) {
        for (int j = static_cast<int>(cy - r - 1); j <= static_cast<int>(cy + r + 1); ++j)
            for (int i = static_cast<int>(cx - r - 1); i <= static_cast<int>(cx + r + 1); ++i) {
                float d = std::hypot(i + 0.5f - cx, j + 0.5f - cy);
                // Distance is measured from the pixel's centre, giving an edge one pixel wide: for
                // r = 11, cover is 1 at distance 10.5, 0.5 at 11 and 0 at 11.5.
                float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                if (cover > 0) Set(i, j, c, alpha * cover);
            }
    }
    // Has a hard edge, unlike Disc. Both radii must be non-zero, since they are divisors.
    void Ellipse(float cx, float cy, float rx, float ry, Rgb c) {
        for (int j = static_cast<int>(cy - ry - 1); j <= static_cast<int>(cy + ry + 1); ++j)
            for (int i = static_cast<int>(cx - rx - 1); i <= static_cast<int>(cx + rx + 1); ++i) {
                float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1) Set(i, j, c);
            }
    }
    // Stamps discs at most a pixel apart, which gives round ends. The added 1 keeps steps above
    // zero even for a line of no length. With alpha below 1 the overlapping discs blend
    // repeatedly: two full passes at 0.35 already cover about 0.58.
    void Line(float x0, float y0, float x1, float y1, float width, Rgb c, float alpha = 1) {
        int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0)) + 1;
        for (int s = 0; s <= steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c, alpha);
        }
    }
};

// x is the left edge before scrolling, and top is the roof's row, so a smaller top means a taller
// building.
struct Building {
    int x, w, top;
    std::vector<bool> lit;
};

/// One layer of the skyline, repeating every `period` pixels.
struct Layer {
    Rgb colour;
    float speed;  // pixels per frame
    int period;
    std::vector<Building> buildings;
    bool windows;
};

// Draws from the generator shared with the other layers and the rain, so adding, removing or
// reordering a draw changes everything generated after it.
Layer MakeLayer(std::mt19937& rng, Rgb colour, float speed, int minTop, int maxTop, int minW, bool windows) {
    Layer l{colour, speed, 0, {}, windows};
    int x = 0;
    // Filling at least two screen widths (1280) means two copies side by side cover the screen at
    // any shift.
    while (x < kWidth * 2) {
        int w = std::uniform_int_distribution<int>(minW, minW + 50)(rng);
        int top = std::uniform_int_distribution<int>(minTop, maxTop)(rng);
        Building b{x, w, top, {}};
        // Each window is lit with a chance of 4 in 10.
        for (int i = 0; i < 64; ++i) b.lit.push_back(std::uniform_int_distribution<int>(0, 9)(rng) < 4);
        l.buildings.push_back(b);
        x += w + std::uniform_int_distribution<int>(0, 8)(rng);
    }
    // Includes the gap after the last building, so the second copy follows with the usual spacing.
    l.period = x;
    return l;
}

void DrawLayer(Canvas& c, const Layer& l, int frame, int ground) {
    // Stays below one period and is cut to whole pixels: at 0.6 pixels per frame, frame 100 shifts
    // by 60.
    int shift = static_cast<int>(std::fmod(frame * l.speed, static_cast<float>(l.period)));
    for (int copy = 0; copy < 2; ++copy)
        for (const Building& b : l.buildings) {
            int x = b.x - shift + copy * l.period;
            if (x > kWidth || x + b.w < 0) continue;
            c.Rect(x, b.top, b.w, ground - b.top, l.colour);
            if (!l.windows) continue;
            // Counts windows row by row from the building's own corner, so the lit pattern travels
            // with it while scrolling. A building 50 wide has three windows a row, at 6, 19 and
            // 32, so k = 3 starts the second row. After 64 the pattern repeats.
            int k = 0;
            for (int y = b.top + 8; y < ground - 12; y += 16)
                for (int wx = x + 6; wx < x + b.w - 8; wx += 13) {
                    if (b.lit[static_cast<size_t>(k++ % 64)]) c.Rect(wx, y, 6, 9, Hex(0xffd27a), 0.85f);
                }
        }
}

// x and y are the centre of the body, and the other parts are offsets from it in one dark colour,
// so they merge into a silhouette. The phase grows 0.9 radians a frame, making a stride about 7
// frames; the body bobs at twice that rate.
void DrawCat(Canvas& c, float x, float y, int frame) {
    const Rgb cat = Hex(0x04050d);
    float phase = static_cast<float>(frame) * 0.9f;
    float bob = std::sin(phase * 2) * 2.5f;
    // Applied before drawing, so all parts bob together.
    y += bob;
    c.Ellipse(x, y, 26, 12, cat);
    c.Disc(x + 28, y - 9, 11, cat);
    c.Line(x + 21, y - 17, x + 24, y - 30, 6, cat);
    c.Line(x + 32, y - 18, x + 37, y - 29, 6, cat);
    c.Line(x - 24, y - 3, x - 44, y - 18 + std::sin(phase) * 6, 5, cat);
    // Swings the feet up to 10 pixels while the hips stay put. Opposite signs within each pair
    // make the legs cross and spread.
    float s = std::sin(phase) * 10;
    c.Line(x + 14, y + 6, x + 22 + s, y + 20, 5, cat);
    c.Line(x + 6, y + 6, x - 2 - s, y + 20, 5, cat);
    c.Line(x - 14, y + 6, x - 6 + s, y + 20, 5, cat);
    c.Line(x - 20, y + 6, x - 28 - s, y + 20, 5, cat);
    c.Disc(x + 32, y - 10, 2.5f, Hex(0xffcc33));
}

// Paints back to front and depends on the frame number alone. The sky covers every row at full
// opacity, so the canvas needs no clearing between frames.
void DrawFrame(Canvas& c, int frame, const std::vector<Layer>& layers, const std::vector<float>& drops) {
    const Rgb top = Hex(0x060a1c), mid = Hex(0x0b1026), low = Hex(0x141a3a);
    for (int y = 0; y < kHeight; ++y) {
        float t = static_cast<float>(y) / kHeight;
        // The first 60% of the height runs from top to mid and the rest from mid to low; row 108
        // (t = 0.3) is halfway through the first part.
        Rgb row = t < 0.6f ? Mix(top, mid, t / 0.6f) : Mix(mid, low, (t - 0.6f) / 0.4f);
        c.Rect(0, y, kWidth, 1, row);
    }
    c.Disc(500, 70, 60, Hex(0xf3eed6), 0.12f);
    c.Disc(500, 70, 30, Hex(0xf3eed6));
    c.Disc(490, 62, 5, Hex(0xd9d2b4));
    const int ground = 300;
    for (size_t i = 0; i < layers.size(); ++i)
        DrawLayer(c, layers[i], frame, ground - static_cast<int>(i) * 0);
    // A neon sign on the near layer that flickers now and then.
    bool on = (frame / 5) % 9 != 0;
    // Moves 3 pixels a frame, the speed main gives the near layer.
    int signX = 420 - static_cast<int>(std::fmod(frame * 3.0f, 900.0f));
    // Dark for 5 frames in every 45: frames 0 to 4, then 45 to 49.
    if (on) {
        c.Disc(static_cast<float>(signX + 30), 170, 40, Hex(0xff4fd8), 0.15f);
        c.Line(static_cast<float>(signX), 160, static_cast<float>(signX + 60), 160, 4, Hex(0xff4fd8));
        c.Line(static_cast<float>(signX), 180, static_cast<float>(signX + 60), 180, 4, Hex(0xff4fd8));
    }
    c.Rect(0, ground, kWidth, kHeight - ground, Hex(0x0a0d1f));
    c.Rect(0, ground, kWidth, 3, Hex(0x38e1ff), 0.5f);
    // The feet reach 20 below the centre, so a centre at 278 puts them at 298, next to the ground
    // line at 300.
    DrawCat(c, 210, ground - 22, frame);
    // Rain: streaks falling and drifting left.
    for (size_t i = 0; i + 1 < drops.size(); i += 2) {
        float x = std::fmod(drops[i] - frame * 3.0f + 2 * kWidth, static_cast<float>(kWidth));
        // The sum only grows, so the remainder wraps a drop to the top: 350 + 14 = 364 becomes 4.
        float y = std::fmod(drops[i + 1] + frame * 14.0f, static_cast<float>(kHeight));
        c.Line(x, y, x - 3, y + 12, 1.2f, Hex(0xa9ccff), 0.35f);
    }
}

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& what) {
    std::fprintf(stderr, "make_intro_clip: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: nightpaw_make_clip OUT.mp4 [SECONDS]");
    const std::string out = argv[1];
    // atoi gives 0 for text that is not a number, which the range check then rejects.
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (seconds < 1 || seconds > 20) return Fail("SECONDS must be 1..20");
    const int frames = seconds * kFps;

    std::mt19937 rng(26);
    // Ordered far to near, as DrawFrame paints them. The far layers reach higher, so they show
    // above the near one.
    std::vector<Layer> layers = {
        MakeLayer(rng, Hex(0x161d42), 0.6f, 90, 170, 40, false),
        MakeLayer(rng, Hex(0x1f2a5a), 1.4f, 130, 210, 50, true),
        MakeLayer(rng, Hex(0x33407a), 3.0f, 190, 250, 70, true),
    };
    // A flat list of x, y pairs, read two at a time by DrawFrame.
    std::vector<float> drops;
    for (int i = 0; i < 160; ++i)
        drops.push_back(std::uniform_real_distribution<float>(0, kWidth)(rng)),
            drops.push_back(std::uniform_real_distribution<float>(0, kHeight)(rng));

    AVFormatContext* fmt = nullptr;
    // With no format named, FFmpeg picks the container from the file name's extension.
    if (avformat_alloc_output_context2(&fmt, nullptr, nullptr, out.c_str()) < 0 || !fmt)
        return Fail("cannot make a container for " + out);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return Fail("no MPEG-4 encoder in this FFmpeg");
    AVStream* st = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = kWidth;
    enc->height = kHeight;
    // One tick is one frame, which lets the loop use the frame index as the timestamp.
    enc->time_base = {1, kFps};
    enc->framerate = {kFps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = kFps;
    // Without B-frames, packets leave the encoder in display order.
    enc->max_b_frames = 0;
    enc->bit_rate = 900000;  // bits per second: a clip of a few hundred kilobytes
    // Such containers keep the codec's setup data in their header. The flag has to be set before
    // the encoder is opened.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0) return Fail("cannot open the encoder");
    // Copied after opening, when the encoder has filled in its setup data.
    avcodec_parameters_from_context(st->codecpar, enc);
    // Only a hint: writing the header may replace it, hence the rescaling in drain.
    st->time_base = enc->time_base;
    if (!(fmt->oformat->flags & AVFMT_NOFILE) && avio_open(&fmt->pb, out.c_str(), AVIO_FLAG_WRITE) < 0)
        return Fail("cannot write " + out);
    // No creation time or encoder version in the header: the same drawing gives the same bytes.
    fmt->flags |= AVFMT_FLAG_BITEXACT;
    enc->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avformat_write_header(fmt, nullptr) < 0) return Fail("cannot write the header of " + out);

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = kWidth;
    frame->height = kHeight;
    // Sizes the planes from the format, width and height set above; 0 lets FFmpeg choose the
    // alignment.
    av_frame_get_buffer(frame, 0);
    // The size is the same on both sides, so this only converts the colour format.
    SwsContext* sws = sws_getContext(kWidth, kHeight, AV_PIX_FMT_RGB24, kWidth, kHeight, AV_PIX_FMT_YUV420P,
                                     SWS_BICUBIC, nullptr, nullptr, nullptr);
    AVPacket* pkt = av_packet_alloc();
    // A frame may yield no packet or several, so this reads until the encoder has none ready. A
    // null frame tells the encoder to finish and hand over what it still holds.
    auto drain = [&](AVFrame* f) {
        avcodec_send_frame(enc, f);
        while (avcodec_receive_packet(enc, pkt) == 0) {
            // If the muxer chose 1/12288 as its time base, frame 1 becomes tick 512.
            av_packet_rescale_ts(pkt, enc->time_base, st->time_base);
            pkt->stream_index = st->index;
            av_interleaved_write_frame(fmt, pkt);
        }
    };
    Canvas canvas;
    for (int i = 0; i < frames; ++i) {
        DrawFrame(canvas, i, layers, drops);
        // The encoder may still hold the previous picture's buffer; this gives the frame its own
        // before the scaler overwrites it.
        av_frame_make_writable(frame);
        const uint8_t* src[1] = {canvas.px.data()};
        int srcStride[1] = {kWidth * 3};
        sws_scale(sws, src, srcStride, 0, kHeight, frame->data, frame->linesize);
        frame->pts = i;
        drain(frame);
    }
    // The flush must come before the trailer, or the last packets would miss the file's index.
    drain(nullptr);
    av_write_trailer(fmt);
    sws_freeContext(sws);
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    // Closed while fmt is still valid, since both the flag and the handle are reached through it.
    if (!(fmt->oformat->flags & AVFMT_NOFILE)) avio_closep(&fmt->pb);
    avformat_free_context(fmt);
    std::printf("wrote %s: %d frames of %dx%d at %d fps\n", out.c_str(), frames, kWidth, kHeight, kFps);
    return 0;
}
