/*
 * Walks the nested size-and-type boxes of an MP4 read whole into memory to find a clip's size,
 * rate and length, then counts frames without decoding them. Open goes from moov through trak and
 * mdia to the tables it needs, and the first video track decides the result. ReadFrame advances
 * next_ up to the frame count that Open stored.
 */
#include "backends/web/WebVideoDecoder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
/// A byte range of the file: one box's payload.
struct Span {
    const uint8_t* p = nullptr;
    size_t n = 0;
};

// MP4 numbers are big-endian. Each byte is widened before its shift so the top one cannot overflow
// a signed int.
uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint64_t Be64(const uint8_t* p) {
    return uint64_t(Be32(p)) << 32 | Be32(p + 4);
}

/// The payload of the first child box of `type` inside `in`; an empty span when there is none or
/// a box's size runs past its parent.
Span Child(Span in, const char* type) {
    size_t at = 0;
    while (at + 8 <= in.n) {
        uint64_t size = Be32(in.p + at);
        size_t header = 8;
        // A size of 1 means the real 64-bit size follows the type; 0 means the box runs to the end
        // of its parent.
        if (size == 1) {
            if (at + 16 > in.n) return {};
            size = Be64(in.p + at + 8);
            header = 16;
        } else if (size == 0) {
            size = in.n - at;
        }
        // A size below the header would wrap the payload length. Comparing with the bytes left,
        // not with at + size, avoids overflow on huge sizes.
        if (size < header || size > in.n - at) return {};
        if (std::equal(type, type + 4, in.p + at + 4)) return {in.p + at + header, size_t(size) - header};
        at += size_t(size);
    }
    return {};
}

/// Every child box of `type` inside `in`.
std::vector<Span> Children(Span in, const char* type) {
    std::vector<Span> out;
    size_t at = 0;
    while (at + 8 <= in.n) {
        uint64_t size = Be32(in.p + at);
        // A size of 0 would keep the walk in place, and one below 8 would wrap the payload length;
        // boxes found before it are kept.
        if (size < 8 || size > in.n - at) break;
        if (std::equal(type, type + 4, in.p + at + 4)) out.push_back({in.p + at + 8, size_t(size) - 8});
        at += size_t(size);
    }
    return out;
}
}  // namespace

bool WebVideoDecoder::Open(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "VIDEO: cannot read '" + path + "': " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("no such file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Span moov = Child({bytes.data(), bytes.size()}, "moov");
    if (!moov.p) return fail("not an MP4 file (no moov box)");
    static constexpr char kVideo[] = "vide";  // the handler type of a video track
    for (Span trak : Children(moov, "trak")) {
        Span mdia = Child(trak, "mdia");
        Span hdlr = Child(mdia, "hdlr");
        // The handler type follows two 4-byte fields. A missing box gives an empty span, so the
        // length test skips that track.
        if (hdlr.n < 12 || !std::equal(kVideo, kVideo + 4, hdlr.p + 8)) continue;
        Span mdhd = Child(mdia, "mdhd");
        Span tkhd = Child(trak, "tkhd");
        Span stts = Child(Child(Child(mdia, "minf"), "stbl"), "stts");
        if (mdhd.n < 24 || tkhd.n < 84 || stts.n < 8) return fail("its video track lacks a header");
        const bool v1 = mdhd.p[0] == 1;
        if (v1 && mdhd.n < 36) return fail("its video track lacks a header");
        // Version 1 stores the two timestamps before the timescale in 64 bits each, which moves it
        // from byte 12 to 20.
        const uint32_t timescale = v1 ? Be32(mdhd.p + 20) : Be32(mdhd.p + 12);
        const uint64_t duration = v1 ? Be64(mdhd.p + 24) : Be32(mdhd.p + 16);
        // The width and height are 16.16 fixed-point numbers at the end of the track header.
        const size_t wh = tkhd.n - 8;
        // The shift drops the fraction: 0x02800000 becomes 640.
        info_.width = int(Be32(tkhd.p + wh) >> 16);
        info_.height = int(Be32(tkhd.p + wh + 4) >> 16);
        const uint32_t entries = Be32(stts.p + 4);
        // Entries are 8 bytes each; dividing the space left avoids overflow from multiplying an
        // untested count.
        if (entries > (stts.n - 8) / 8) return fail("its frame table is cut short");
        uint64_t frames = 0;
        // Each entry starts with how many frames share one duration, so these counts add up to the
        // clip's total.
        for (uint32_t i = 0; i < entries; ++i) frames += Be32(stts.p + 8 + i * 8);
        // The upper limit keeps the total within int, and a zero duration would divide by zero
        // below.
        if (frames == 0 || frames > 10'000'000 || timescale == 0 || duration == 0)
            return fail("its video track has no frames");
        info_.frameCount = int(frames);
        // Duration is in timescale units: 300 frames at timescale 30000 lasting 300300 units give
        // about 29.97.
        info_.framesPerSecond = float(double(frames) * timescale / double(duration));
        next_ = 0;
        return true;
    }
    return fail("no video track");
}

bool WebVideoDecoder::ReadFrame(RuntimeTexture&) {
    if (next_ >= info_.frameCount) return false;
    ++next_;
    return true;
}
