#include "backends/sdl/SoftwareBlender.h"

#include <algorithm>
#include <cstring>

namespace {
// x / 255 truncated, for 0 <= x <= 255 * 255 (exact over that range, without a division).
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The scalar forms, for the pixels left over at a row's end (and for compilers without vectors).
// Two channels to a word (bits 0..7 and 16..23): each product of a channel and an alpha fits in
// 16 bits, so one multiply serves two channels.
inline uint32_t BlendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, na = 255 - a;
    const uint32_t rb = (((s & 0xff00ffu) * a >> 8) & 0xff00ffu) + (((d & 0xff00ffu) * na >> 8) & 0xff00ffu);
    // The middle channel with the alpha channel, whose source value counts as 255.
    const uint32_t ga = (((((s >> 8) & 0xffu) | 0xff0000u) * a >> 8) & 0xff00ffu) +
                        ((((d >> 8) & 0xff00ffu) * na >> 8) & 0xff00ffu);
    return a == 0 ? d : a == 255 ? s : rb | (ga << 8);
}

inline uint32_t BlendOneModulated(uint32_t s, uint32_t d, const SoftwareBlender::Modulation& mod) {
    const uint32_t m0 = mod.lanes[0], m1 = mod.lanes[1], m2 = mod.lanes[2], m3 = mod.lanes[3];
    const uint32_t a = Div255((s >> 24) * m3), na = 255 - a;
    const uint32_t c0 = Div255(Div255((s & 0xffu) * m0) * a) + Div255((d & 0xffu) * na);
    const uint32_t c1 = Div255(Div255(((s >> 8) & 0xffu) * m1) * a) + Div255(((d >> 8) & 0xffu) * na);
    const uint32_t c2 = Div255(Div255(((s >> 16) & 0xffu) * m2) * a) + Div255(((d >> 16) & 0xffu) * na);
    const uint32_t c3 = a + Div255((d >> 24) * na);
    return c0 | (c1 << 8) | (c2 << 16) | (c3 << 24);
}

#if defined(__GNUC__)
// Several pixels at a time in the compilers' portable vector types, which GCC and Clang lower to
// SSE2, AVX2, NEON or WebAssembly SIMD (scalar code where there is no vector unit). Each pixel's
// channels go two to a 32-bit word, 16 bits each, where a channel times an alpha fits: one 16-bit
// multiply (SSE2 has no 32-bit one) serves two channels of every pixel in the register. The
// vectors stay inside each function (passed by pointer, never by value), so that no code depends
// on how a machine without wide registers would pass them.
template <int Bytes>
struct Vectors {
    typedef uint32_t Words __attribute__((vector_size(Bytes)));
    typedef uint16_t Halves __attribute__((vector_size(Bytes)));
    static constexpr int kPixels = Bytes / 4;
};

#define NIGHTPAW_DIV255(x) (((x) + 1 + ((x) >> 8)) >> 8)  // x / 255 in each 16-bit half

// BlendRow's pixels src[0 .. kPixels - 1] onto dst[...].
template <int Bytes>
__attribute__((always_inline)) inline void BlendSome(const uint32_t* src, uint32_t* dst) {
    using Words = typename Vectors<Bytes>::Words;
    using Halves = typename Vectors<Bytes>::Halves;
    Words s, d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    const Words a = s >> 24;
    const Words a2 = a | (a << 16);
    const Halves alpha = reinterpret_cast<Halves>(a2), rest = reinterpret_cast<Halves>(0x00ff00ffu - a2);
    const Halves rb = ((reinterpret_cast<Halves>(s & 0x00ff00ffu) * alpha) >> 8) +
                      ((reinterpret_cast<Halves>(d & 0x00ff00ffu) * rest) >> 8);
    const Halves ga = ((reinterpret_cast<Halves>(((s >> 8) & 0xffu) | 0x00ff0000u) * alpha) >> 8) +
                      ((reinterpret_cast<Halves>((d >> 8) & 0x00ff00ffu) * rest) >> 8);
    const Words blended = reinterpret_cast<Words>(rb) | (reinterpret_cast<Words>(ga) << 8);
    const Words clear = reinterpret_cast<Words>(a == 0), full = reinterpret_cast<Words>(a == 255);
    const Words out = (clear & d) | (full & s) | (~(clear | full) & blended);
    std::memcpy(dst, &out, sizeof out);
}

// BlendRowModulated's pixels; `mod` holds the modulation of lanes 0 and 2, then of lanes 1 and 3,
// two to a word.
template <int Bytes>
__attribute__((always_inline)) inline void BlendSomeModulated(const uint32_t* src, uint32_t* dst,
                                                              const uint32_t mod[2]) {
    using Words = typename Vectors<Bytes>::Words;
    using Halves = typename Vectors<Bytes>::Halves;
    Words s, d;
    std::memcpy(&s, src, sizeof s);
    std::memcpy(&d, dst, sizeof d);
    const Halves mrb = reinterpret_cast<Halves>(Words{} + mod[0]),
                 mga = reinterpret_cast<Halves>(Words{} + mod[1]);
    const Halves srb = reinterpret_cast<Halves>(s & 0x00ff00ffu) * mrb;
    const Halves rb = NIGHTPAW_DIV255(srb);
    const Halves sga = reinterpret_cast<Halves>((s >> 8) & 0x00ff00ffu) * mga;
    const Words ga = reinterpret_cast<Words>(NIGHTPAW_DIV255(sga));
    const Words a = ga >> 16;
    const Words a2 = a | (a << 16);
    const Halves alpha = reinterpret_cast<Halves>(a2), rest = reinterpret_cast<Halves>(0x00ff00ffu - a2);
    // The alpha channel as a colour of 255: 255 · a / 255 is a.
    const Halves crb = rb * alpha, drb = reinterpret_cast<Halves>(d & 0x00ff00ffu) * rest;
    const Halves cga = reinterpret_cast<Halves>((ga & 0xffu) | 0x00ff0000u) * alpha,
                 dga = reinterpret_cast<Halves>((d >> 8) & 0x00ff00ffu) * rest;
    const Halves outRb = NIGHTPAW_DIV255(crb) + NIGHTPAW_DIV255(drb);
    const Halves outGa = NIGHTPAW_DIV255(cga) + NIGHTPAW_DIV255(dga);
    const Words out = reinterpret_cast<Words>(outRb) | (reinterpret_cast<Words>(outGa) << 8);
    std::memcpy(dst, &out, sizeof out);
}
#undef NIGHTPAW_DIV255

template <int Bytes>
__attribute__((always_inline)) inline void BlendRowOf(const uint32_t* __restrict src,
                                                      uint32_t* __restrict dst, int n) {
    int i = 0;
    for (; i + Vectors<Bytes>::kPixels <= n; i += Vectors<Bytes>::kPixels) BlendSome<Bytes>(src + i, dst + i);
    for (; i < n; ++i) dst[i] = BlendOne(src[i], dst[i]);
}

template <int Bytes>
__attribute__((always_inline)) inline void BlendRowModulatedOf(const uint32_t* __restrict src,
                                                               uint32_t* __restrict dst, int n,
                                                               const SoftwareBlender::Modulation& mod) {
    const uint32_t pairs[2] = {mod.lanes[0] | (static_cast<uint32_t>(mod.lanes[2]) << 16),
                               mod.lanes[1] | (static_cast<uint32_t>(mod.lanes[3]) << 16)};
    int i = 0;
    for (; i + Vectors<Bytes>::kPixels <= n; i += Vectors<Bytes>::kPixels)
        BlendSomeModulated<Bytes>(src + i, dst + i, pairs);
    for (; i < n; ++i) dst[i] = BlendOneModulated(src[i], dst[i], mod);
}

// 16 bytes (four pixels) everywhere; on x86-64 processors with AVX2, 32 (eight pixels).
#if defined(__x86_64__)
__attribute__((target("avx2"))) void BlendRowWide(const uint32_t* __restrict src, uint32_t* __restrict dst,
                                                  int n) {
    BlendRowOf<32>(src, dst, n);
}
__attribute__((target("avx2"))) void BlendRowModulatedWide(const uint32_t* __restrict src,
                                                           uint32_t* __restrict dst, int n,
                                                           const SoftwareBlender::Modulation& mod) {
    BlendRowModulatedOf<32>(src, dst, n, mod);
}
const bool kAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
bool useWide = kAvx2;
#endif
#endif
}  // namespace

bool SoftwareBlender::UseWideVectors(bool on) {
#if defined(__GNUC__) && defined(__x86_64__)
    useWide = on && kAvx2;
    return useWide;
#else
    return on && false;
#endif
}

void SoftwareBlender::BlendRow(const uint32_t* __restrict src, uint32_t* __restrict dst, int n) {
#if defined(__GNUC__)
#if defined(__x86_64__)
    if (useWide) return BlendRowWide(src, dst, n);
#endif
    BlendRowOf<16>(src, dst, n);
#else
    for (int i = 0; i < n; ++i) dst[i] = BlendOne(src[i], dst[i]);
#endif
}

void SoftwareBlender::BlendRowModulated(const uint32_t* __restrict src, uint32_t* __restrict dst, int n,
                                        const Modulation& mod) {
#if defined(__GNUC__)
#if defined(__x86_64__)
    if (useWide) return BlendRowModulatedWide(src, dst, n, mod);
#endif
    BlendRowModulatedOf<16>(src, dst, n, mod);
#else
    for (int i = 0; i < n; ++i) dst[i] = BlendOneModulated(src[i], dst[i], mod);
#endif
}

void SoftwareBlender::CopyRowModulated(const uint32_t* __restrict src, uint32_t* __restrict dst, int n,
                                       const Modulation& mod) {
    const uint32_t m0 = mod.lanes[0], m1 = mod.lanes[1], m2 = mod.lanes[2], m3 = mod.lanes[3];
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i];
        dst[i] = Div255((s & 0xffu) * m0) | (Div255(((s >> 8) & 0xffu) * m1) << 8) |
                 (Div255(((s >> 16) & 0xffu) * m2) << 16) | (Div255((s >> 24) * m3) << 24);
    }
}

std::shared_ptr<SoftwareBlender::Image> SoftwareBlender::Image::Make(const void* pixels, int pitchBytes,
                                                                     int width, int height) {
    auto image = std::make_shared<Image>();
    if (!pixels || width <= 0 || height <= 0) return image;
    image->width = width;
    image->height = height;
    image->texels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    image->rowRuns.reserve(static_cast<size_t>(height) + 1);
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = image->texels.data() + static_cast<ptrdiff_t>(y) * width;
        std::memcpy(row, bytes + static_cast<ptrdiff_t>(y) * pitchBytes, static_cast<size_t>(width) * 4);
        image->rowRuns.push_back(static_cast<uint32_t>(image->runs.size()));
        const size_t first = image->runs.size();
        auto add = [&](int end, Kind kind) {
            if (image->runs.size() > first && image->runs.back().kind == kind)
                image->runs.back().end = end;
            else
                image->runs.push_back({end, kind});
        };
        for (int x = 0; x < width;) {
            const uint32_t a = row[x] >> 24;
            const Kind kind = a == 0 ? Kind::Clear : a == 255 ? Kind::Opaque : Kind::Mixed;
            int end = x + 1;
            while (end < width && (row[end] >> 24) == a && kind != Kind::Mixed) ++end;
            if (kind == Kind::Mixed)
                while (end < width && (row[end] >> 24) != 0 && (row[end] >> 24) != 255) ++end;
            // A short clear or opaque stretch joins the mixed run before it or after it.
            add(end, kind != Kind::Mixed && end - x < kMinRun ? Kind::Mixed : kind);
            x = end;
        }
    }
    image->rowRuns.push_back(static_cast<uint32_t>(image->runs.size()));
    return image;
}

int64_t SoftwareBlender::Draw(const Picture& from, const SDL_Rect& src, const Screen& to, int x, int y,
                              Mode mode, const Modulation& mod, const SDL_Rect* clip) {
    if (!from.texels || !to.pixels) return 0;
    // The source rectangle cut to the picture, moving the place it lands with it.
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    w = std::min(w, from.width - sx);
    h = std::min(h, from.height - sy);
    // Then the place cut to the screen and the clip.
    int left = 0, top = 0, right = to.width, bottom = to.height;
    if (clip) {
        left = std::max(left, clip->x);
        top = std::max(top, clip->y);
        right = std::min(right, clip->x + clip->w);
        bottom = std::min(bottom, clip->y + clip->h);
    }
    if (x < left) {
        sx += left - x;
        w -= left - x;
        x = left;
    }
    if (y < top) {
        sy += top - y;
        h -= top - y;
        y = top;
    }
    w = std::min(w, right - x);
    h = std::min(h, bottom - y);
    if (w <= 0 || h <= 0) return 0;

    const bool plain = mod.IsNone();
    // Texels of alpha 255 stay opaque under a colour modulation alone; a blend of them is a copy.
    const bool opaqueCopies = mod.lanes[3] == 255;
    auto blend = [&](const uint32_t* s, uint32_t* d, int n) {
        if (plain)
            BlendRow(s, d, n);
        else
            BlendRowModulated(s, d, n, mod);
    };
    auto copy = [&](const uint32_t* s, uint32_t* d, int n) {
        if (plain)
            std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
        else
            CopyRowModulated(s, d, n, mod);
    };
    int64_t drawn = 0;
    for (int row = 0; row < h; ++row) {
        const uint32_t* s = from.texels + static_cast<ptrdiff_t>(sy + row) * from.pitch + sx;
        uint32_t* d = to.pixels + static_cast<ptrdiff_t>(y + row) * to.pitch + x;
        if (mode == Mode::Copy) {
            copy(s, d, w);
            drawn += w;
            continue;
        }
        if (!from.rowRuns) {
            blend(s, d, w);
            drawn += w;
            continue;
        }
        // The runs of this row across sx .. sx + w.
        const Run* last = from.runs + from.rowRuns[sy + row + 1];
        const Run* run = std::upper_bound(from.runs + from.rowRuns[sy + row], last, sx,
                                          [](int x0, const Run& r) { return x0 < r.end; });
        for (int at = sx; at < sx + w && run != last; ++run) {
            const int end = std::min(run->end, sx + w), n = end - at;
            const ptrdiff_t offset = at - sx;
            if (run->kind == Kind::Opaque && opaqueCopies) {
                copy(s + offset, d + offset, n);
                drawn += n;
            } else if (run->kind != Kind::Clear) {
                blend(s + offset, d + offset, n);
                drawn += n;
            }
            at = end;
        }
    }
    return drawn;
}
