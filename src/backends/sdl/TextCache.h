#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

/// Text labels rendered by SDL_ttf in DejaVu Sans (Bold), as white glyphs that draws tint with
/// the label's colour. A texture is keyed by text, pixel size, boldness, wrap width and alignment,
/// so a label is rendered again only when one of those changes; textures nobody drew for a
/// while are freed.
class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
    };
    enum class Align { Left, Center, Right };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are (assets/fonts). Returns false, with one log
    /// line, when the regular face cannot be opened: labels are then not drawn.
    bool SetFontFolder(const std::string& folder);

    /// Starts a frame on `renderer`; textures of another renderer are dropped, and those unused
    /// for a few seconds are freed.
    void BeginFrame(SDL_Renderer* renderer);
    /// The text rendered at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks).
    /// nullptr for empty text or when no font could be opened.
    const Rendered* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    void ReleaseTextures();

    /// Number of texts rendered so far (tests watch that an unchanged label is not re-rendered).
    int renderCount() const { return renderCount_; }

private:
    struct Entry {
        Rendered rendered;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, bool, int, int>;
    TTF_Font* Font(int pixelSize, bool bold);

    std::string folder_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    SDL_Renderer* renderer_ = nullptr;
    uint64_t frame_ = 0;
    int renderCount_ = 0;
    bool fontMissingLogged_ = false;
};
