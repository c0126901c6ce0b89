/*
 * Stands between the benchmarks and SDL's draw calls: while recording is on, a supported call is
 * turned into a Draw entry, and whether recorded or not, each wrapped call goes on to SDL with its
 * arguments unchanged and SDL's result returned. The list, the counters and the on/off switch are
 * shared globals, so a capture is one Start, the frame's draws, then one Stop. Replay takes such a
 * list and sets the captured texture or renderer state before each draw. Its own calls pass
 * through the same wrappers, so it should run with recording off, or its draws are recorded too.
 */
#include "bench/render/DrawListRecorder.h"

#include <cmath>

// The linker sends every SDL draw call of the benchmark binary to the __wrap_ functions below
// (--wrap=SDL_RenderCopyExF and friends); __real_ ones are SDL's own.
extern "C" {
// These signatures must match SDL's by hand: with C linkage the linker compares names only, so a
// wrong parameter type would still link.
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyEx(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                            const SDL_Point*, SDL_RendererFlip);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderGeometryRaw(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*, int,
                                 const float*, int, int, const void*, int, int);
}

namespace {
// Plain globals without a lock, so starting, drawing and stopping have to happen on one thread.
bool gRecording = false;
std::vector<DrawListRecorder::Draw> gDraws;
DrawListRecorder::Counts gCounts;

SDL_BlendMode BlendOf(SDL_Texture* texture) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (texture) SDL_GetTextureBlendMode(texture, &blend);
    return blend;
}

// White with full alpha is the neutral modulation, so a draw without a texture keeps its colours
// unchanged.
SDL_Color ModOf(SDL_Texture* texture) {
    SDL_Color c{255, 255, 255, 255};
    if (texture) {
        SDL_GetTextureColorMod(texture, &c.r, &c.g, &c.b);
        SDL_GetTextureAlphaMod(texture, &c.a);
    }
    return c;
}

// Texture state is read here, at the time of the call, because the renderer may change it before
// the next draw of the same texture. The texture pointer is only borrowed, so the texture must
// outlive the list if the list is to be replayed.
void RecordCopy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                SDL_RendererFlip flip, SDL_Renderer* renderer) {
    DrawListRecorder::Draw d;
    d.kind = DrawListRecorder::Draw::Kind::Copy;
    d.texture = texture;
    d.hasSrc = src != nullptr;
    if (src) d.src = *src;
    if (dst) {
        d.dst = *dst;
    } else {
        // A null destination means the whole target; storing its size now lets Replay pass a real
        // rectangle every time.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        d.dst = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
    d.angle = angle;
    d.flip = flip;
    d.mod = ModOf(texture);
    d.blend = BlendOf(texture);
    ++gCounts.copies;
    if (angle != 0 || flip != SDL_FLIP_NONE) ++gCounts.rotated;
    gDraws.push_back(std::move(d));
}

bool Same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A textured quad 0-1-2, 0-2-3 whose edges run along the axes and whose corners share one colour,
// as a texture rectangle and a screen rectangle; false for any other geometry.
bool QuadAsCopy(SDL_Texture* texture, const SDL_Vertex* v, int n, const int* idx, int ni,
                DrawListRecorder::Draw& d) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (!texture || n != 4 || ni != 6 || !idx) return false;
    for (int i = 0; i < 6; ++i)
        if (idx[i] != kQuad[i]) return false;
    // The corners must go round the rectangle from v[0], with v[1] on the same horizontal edge and
    // v[2] opposite. Comparison is exact, so even a slight rotation keeps the draw as geometry.
    if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x ||
        v[2].position.y != v[3].position.y || v[3].position.x != v[0].position.x)
        return false;
    if (v[0].tex_coord.y != v[1].tex_coord.y || v[1].tex_coord.x != v[2].tex_coord.x ||
        v[2].tex_coord.y != v[3].tex_coord.y || v[3].tex_coord.x != v[0].tex_coord.x)
        return false;
    // A copy has a single modulation colour, so a gradient across the corners cannot be expressed
    // as one.
    for (int i = 1; i < 4; ++i)
        if (!Same(v[i].color, v[0].color)) return false;
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = v[2].position.x, y1 = v[2].position.y;
    float u0 = v[0].tex_coord.x, t0 = v[0].tex_coord.y, u1 = v[2].tex_coord.x, t1 = v[2].tex_coord.y;
    // Written as negated comparisons so that NaN is turned away along with empty and mirrored
    // rectangles.
    if (!(x1 > x0) || !(y1 > y0) || !(u1 > u0) || !(t1 > t0)) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    auto px = [](float t, int size) { return static_cast<int>(std::lround(t * static_cast<float>(size))); };
    d.kind = DrawListRecorder::Draw::Kind::Copy;
    d.texture = texture;
    d.hasSrc = true;
    // Both edges are rounded and then subtracted, rather than rounding the width itself. On a
    // texture 10 texels wide, 0.26 to 0.74 becomes edges 3 and 7, so x is 3 and the width 4.
    d.src = {px(u0, tw), px(t0, th), px(u1, tw) - px(u0, tw), px(t1, th) - px(t0, th)};
    d.dst = {x0, y0, x1 - x0, y1 - y0};
    // Geometry multiplies the vertex colour by the texture's modulation.
    SDL_Color m = ModOf(texture);
    // Adding 127 before dividing rounds to nearest: 100 and 150 give 15127 / 255 = 59, where plain
    // division would give 58. A factor of 255 leaves the other value unchanged.
    auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    d.mod = {mul(v[0].color.r, m.r), mul(v[0].color.g, m.g), mul(v[0].color.b, m.b), mul(v[0].color.a, m.a)};
    // A span that rounds to no texels is refused: 0.26 to 0.34 of 10 texels puts both edges at 3.
    // By now d is already filled in, so the caller must set its kind again on false.
    return d.src.w > 0 && d.src.h > 0;
}
}  // namespace

extern "C" {
int __wrap_SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                             double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    if (gRecording) {
        if (centre) ++gCounts.unsupported;  // the renderer turns about the centre; the list keeps no pivot
        RecordCopy(t, src, dst, angle, flip, r);
    }
    return __real_SDL_RenderCopyExF(r, t, src, dst, angle, centre, flip);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    if (gRecording) RecordCopy(t, src, dst, 0, SDL_FLIP_NONE, r);
    return __real_SDL_RenderCopyF(r, t, src, dst);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx,
                              int ni) {
    if (gRecording) {
        DrawListRecorder::Draw d;
        if (QuadAsCopy(t, v, n, idx, ni, d)) {
            ++gCounts.copies;
            ++gCounts.fromQuads;
        } else {
            d.kind = DrawListRecorder::Draw::Kind::Geometry;
            d.texture = t;
            ++gCounts.geometry;
        }
        // Kept apart from mod, which for a converted quad already includes the vertex colour;
        // replaying the vertices with mod would apply that colour twice.
        d.geometryMod = ModOf(t);
        d.blend = BlendOf(t);
        // Stored for converted quads as well, since Replay recognises them by their vertices and
        // can then send them as geometry.
        d.vertices.assign(v, v + n);
        if (idx) d.indices.assign(idx, idx + ni);
        gDraws.push_back(std::move(d));
    }
    return __real_SDL_RenderGeometry(r, t, v, n, idx, ni);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    if (gRecording) {
        DrawListRecorder::Draw d;
        d.kind = DrawListRecorder::Draw::Kind::Fill;
        // A fill takes its colour and blend mode from the renderer, not from arguments, so both
        // must be read before the caller changes them.
        SDL_GetRenderDrawColor(r, &d.mod.r, &d.mod.g, &d.mod.b, &d.mod.a);
        SDL_GetRenderDrawBlendMode(r, &d.blend);
        if (rect) {
            d.dst = *rect;
        } else {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(r, &w, &h);
            d.dst = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        }
        ++gCounts.fills;
        gDraws.push_back(std::move(d));
    }
    return __real_SDL_RenderFillRectF(r, rect);
}

// Draw calls the renderer does not use today: counted, so a frame that starts using them shows up
// as an incomplete list instead of a quietly cheaper bare loop.
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    // Only the counter moves and no Draw is added, so a replay of the list would lack this call.
    if (gRecording) ++gCounts.unsupported;
    return __real_SDL_RenderCopy(r, t, src, dst);
}

int __wrap_SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst,
                            double angle, const SDL_Point* centre, SDL_RendererFlip flip) {
    if (gRecording) ++gCounts.unsupported;
    return __real_SDL_RenderCopyEx(r, t, src, dst, angle, centre, flip);
}

int __wrap_SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (gRecording) ++gCounts.unsupported;
    return __real_SDL_RenderFillRect(r, rect);
}

int __wrap_SDL_RenderGeometryRaw(SDL_Renderer* r, SDL_Texture* t, const float* xy, int xyStride,
                                 const SDL_Color* color, int colorStride, const float* uv, int uvStride,
                                 int n, const void* indices, int ni, int indexSize) {
    if (gRecording) ++gCounts.unsupported;
    return __real_SDL_RenderGeometryRaw(r, t, xy, xyStride, color, colorStride, uv, uvStride, n, indices, ni,
                                        indexSize);
}
}

void DrawListRecorder::Start() {
    gDraws.clear();
    gCounts = {};
    gRecording = true;
}

std::vector<DrawListRecorder::Draw> DrawListRecorder::Stop() {
    gRecording = false;
    // The explicit move is needed because a global is not moved on return by itself; without it
    // the whole list would be copied. Start clears the vector before it is used again.
    return std::move(gDraws);
}

// The counts survive Stop and are reset by the next Start; since this is a reference to the live
// counters, copy them to keep them longer.
const DrawListRecorder::Counts& DrawListRecorder::counts() {
    return gCounts;
}

void DrawListRecorder::Replay(SDL_Renderer* renderer, const std::vector<Draw>& draws, bool quadsAsGeometry) {
    for (const Draw& d : draws) {
        Draw::Kind kind = d.kind;
        // Copies recorded from SDL's copy calls have no vertices, so they stay copies even with
        // the flag set.
        if (quadsAsGeometry && !d.vertices.empty()) kind = Draw::Kind::Geometry;
        switch (kind) {
            case Draw::Kind::Copy:
                // Set for each draw because one texture can appear in the list with different
                // tints. The last values stay on the texture after Replay.
                SDL_SetTextureColorMod(d.texture, d.mod.r, d.mod.g, d.mod.b);
                SDL_SetTextureAlphaMod(d.texture, d.mod.a);
                SDL_SetTextureBlendMode(d.texture, d.blend);
                // A null centre turns the sprite about the middle of its destination, so a draw
                // recorded with its own pivot would land elsewhere; such draws are counted as
                // unsupported.
                SDL_RenderCopyExF(renderer, d.texture, d.hasSrc ? &d.src : nullptr, &d.dst, d.angle, nullptr,
                                  d.flip);
                break;
            case Draw::Kind::Geometry:
                if (d.texture) {
                    SDL_SetTextureColorMod(d.texture, d.geometryMod.r, d.geometryMod.g, d.geometryMod.b);
                    SDL_SetTextureAlphaMod(d.texture, d.geometryMod.a);
                    SDL_SetTextureBlendMode(d.texture, d.blend);
                }
                SDL_RenderGeometry(
                    renderer, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                    d.indices.empty() ? nullptr : d.indices.data(), static_cast<int>(d.indices.size()));
                break;
            case Draw::Kind::Fill:
                SDL_SetRenderDrawColor(renderer, d.mod.r, d.mod.g, d.mod.b, d.mod.a);
                SDL_SetRenderDrawBlendMode(renderer, d.blend);
                SDL_RenderFillRectF(renderer, &d.dst);
                break;
        }
    }
}
