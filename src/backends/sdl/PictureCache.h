#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

/// The full-screen layers' pictures as rasterised, kept in a folder of the player's cache so that
/// the next start shows its first frame without rasterising them again (the backdrop's three
/// layers take 50–140 ms each to rasterise at 1280 × 720, far longer than reading them back).
///
/// A file holds one picture: a header naming its size, pixel format and the key it was made for,
/// the pixels, and a checksum of them. The key covers everything the pixels follow from: the SVG's
/// bytes, the size, and SDL_image's version (its rasteriser), so a changed picture, another screen
/// size or another library never reads a stale one. A file that does not match (short, damaged,
/// another key) is not used: the picture is rasterised afresh and the file replaced. Each name
/// keeps one file, the last size it was made at. Files are written whole and then renamed into
/// place, so a killed game or a second one at the same time never leaves half a picture.
class PictureCache {
public:
    /// `folder` "" disables the cache (nothing is read or written).
    explicit PictureCache(std::string folder = {}) : folder_(std::move(folder)) {}

    /// $XDG_CACHE_HOME/nightpaw/pictures, else ~/.cache/nightpaw/pictures, else "" (no cache).
    static std::string DefaultFolder();

    bool enabled() const { return !folder_.empty(); }
    const std::string& folder() const { return folder_; }

    /// The picture of sprite `name` rasterised from `svg` at `width` × `height`, or nullptr when
    /// the folder has none for this key. `problem` (when given) is set to a sentence naming the
    /// file when one was there but could not be used; it is removed then.
    SDL_Surface* Load(std::string_view name, std::string_view svg, int width, int height,
                      std::string* problem = nullptr) const;
    /// Keeps `surface` (32 bits a pixel) as that picture, in place of every other picture of
    /// `name`. False, with `problem` set, when it could not be written (the game goes on without).
    bool Store(std::string_view name, std::string_view svg, int width, int height, SDL_Surface* surface,
               std::string* problem = nullptr) const;

    /// The file the picture of `name` at that size and key lives in (tests damage it).
    std::string PathFor(std::string_view name, std::string_view svg, int width, int height) const;

private:
    static uint64_t Key(std::string_view svg, int width, int height);
    static std::string FilePrefix(std::string_view name);

    std::string folder_;
};
