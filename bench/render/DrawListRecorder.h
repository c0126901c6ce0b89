#pragma once

#include <SDL.h>

#include <vector>

/// Captures the draws a frame issues to SDL (the benchmark binary is linked with the SDL draw calls
/// wrapped, see CMakeLists.txt) and replays them as plain SDL calls on the same textures: the bare
/// loop the SDL renderer's frame is measured against.
///
/// Axis-aligned textured quads sent as geometry (the UI's images) are recorded as copies with the
/// texture rectangle their coordinates cover and the vertex colour as the texture's modulation, so
/// the replay draws every textured quad with SDL_RenderCopyExF. Anything else (a radial fill's fan,
/// an untextured quad or rectangle) is replayed as it was issued.
class DrawListRecorder {
public:
    struct Draw {
        enum class Kind { Copy, Geometry, Fill };
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        bool hasSrc = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color mod{255, 255, 255, 255};  // colour and alpha mod; a fill's draw colour
        // The texture's blend mode as the draw was issued (the renderer changes it between draws of
        // one texture); a fill's draw blend mode.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        // Geometry's vertices, indices and texture modulation; for a copy made from a quad, the quad
        // as it was issued.
        SDL_Color geometryMod{255, 255, 255, 255};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct Counts {
        int copies = 0;
        int rotated = 0;    // copies with an angle or a flip
        int fromQuads = 0;  // copies made from geometry quads
        int geometry = 0;
        int fills = 0;
        int unsupported = 0;  // draw calls the recorder does not capture (the list is incomplete)
    };

    /// Starts recording: the wrapped draw calls still draw, and are also appended to the list.
    static void Start();
    /// Stops recording and hands over the list.
    static std::vector<Draw> Stop();
    static const Counts& counts();

    /// Draws `draws` into `renderer` in order, each with its own modulation. With
    /// `quadsAsGeometry`, the copies made from quads are drawn as the geometry they were issued as.
    static void Replay(SDL_Renderer* renderer, const std::vector<Draw>& draws, bool quadsAsGeometry = false);
};
