#pragma once

#include <SDL_rect.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/// Draws unscaled copies of 32-bit pictures into a 32-bit screen of the same channel order with
/// alpha in the top byte (ARGB8888 onto ARGB8888 or XRGB8888, ABGR8888 onto ABGR8888 or XBGR8888),
/// giving exactly the pixels SDL 2's software renderer gives for the same copy, but several pixels
/// at a time: SDL blends one pixel at a time, which made blending most of a busy frame's cost.
///
/// SDL's rules, which every row kernel here follows to the bit:
/// - copy, unmodulated: the texels themselves;
/// - blend, unmodulated: a texel of alpha 0 leaves the pixel, one of alpha 255 replaces it, any
///   other gives each colour channel (s·a >> 8) + (d·(255 − a) >> 8) and the alpha channel
///   (255·a >> 8) + (dA·(255 − a) >> 8);
/// - modulated (a colour or alpha modulation other than 255): the texel's channels are first
///   multiplied by the modulation (·m / 255, truncated); a copy then stores them, a blend
///   premultiplies the colour by the alpha (·a / 255) and gives c + (255 − a)·d / 255 for each
///   channel (alpha: a + (255 − a)·dA / 255).
/// The loops are branch-free over whole rows so that the compiler vectorises them (SSE2 on x86-64,
/// NEON on aarch64; plain scalar code where there is no vector unit, as in the browser build).
class SoftwareBlender {
public:
    /// A stretch of a row of texels that are all transparent, all opaque, or neither.
    enum class Kind : uint8_t { Clear, Opaque, Mixed };
    struct Run {
        int end = 0;  // the texel after the run
        Kind kind = Kind::Mixed;
    };
    /// A picture's texels, `pitch` texels from one row to the next, with (optionally) the runs of
    /// each row: row y's are runs[rowRuns[y]] up to runs[rowRuns[y + 1]], left to right.
    struct Picture {
        const uint32_t* texels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
        const uint32_t* rowRuns = nullptr;
        const Run* runs = nullptr;
    };
    /// A picture's texels kept in memory with the runs of its rows, measured once: a blend skips
    /// the clear runs and copies the opaque ones as plain memory.
    struct Image {
        std::vector<uint32_t> texels;
        int width = 0;
        int height = 0;
        std::vector<uint32_t> rowRuns;
        std::vector<Run> runs;
        /// Copies `height` rows of `width` texels, `pitchBytes` apart, and measures their runs.
        static std::shared_ptr<Image> Make(const void* pixels, int pitchBytes, int width, int height);
        Picture View() const { return {texels.data(), width, width, height, rowRuns.data(), runs.data()}; }
    };
    /// Clear and opaque stretches shorter than this count as mixed: the blend gives the same pixels
    /// for them, and costs less than splitting the row.
    static constexpr int kMinRun = 16;
    /// The screen's pixels.
    struct Screen {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
    };
    /// Multipliers by byte of the texel: lanes[0] for bits 0..7, ... lanes[3] for the alpha byte.
    struct Modulation {
        std::array<uint8_t, 4> lanes{255, 255, 255, 255};
        bool IsNone() const { return lanes == std::array<uint8_t, 4>{255, 255, 255, 255}; }
    };
    enum class Mode { Copy, Blend };

    /// Draws rectangle `src` of `from` with its top-left corner at (`x`, `y`) of `to`. What falls
    /// outside the picture or the screen (or `clip`, when given) is left out, as SDL cuts a copy.
    /// Returns the number of pixels drawn.
    static int64_t Draw(const Picture& from, const SDL_Rect& src, const Screen& to, int x, int y, Mode mode,
                        const Modulation& mod, const SDL_Rect* clip = nullptr);

    /// Whether the row kernels use the widest vectors the processor has (AVX2 on x86-64; on by
    /// default where there are) or those every processor of the family has. Returns whether the
    /// wide ones are in use. Tests try both.
    static bool UseWideVectors(bool on);

    /// The row kernels (`n` texels of `src` onto `n` pixels of `dst`; the two do not overlap).
    static void BlendRow(const uint32_t* src, uint32_t* dst, int n);
    static void BlendRowModulated(const uint32_t* src, uint32_t* dst, int n, const Modulation& mod);
    static void CopyRowModulated(const uint32_t* src, uint32_t* dst, int n, const Modulation& mod);
};
