/*
 * Keeps rasterised SVG pictures on disk as a 40-byte header followed by raw 32-bit pixels. The
 * file name carries the picture's name, its size and a key hashed from everything that influences
 * the pixels, so a changed input simply leads to another file. Load checks the length, header and
 * checksum before it hands out a surface, and deletes a file that fails. Store writes a temporary
 * file, renames it into place and then sweeps out the name's older files.
 */
#include "backends/sdl/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'N', 'P', 'W', 'P', 'I', 'C', 'T', '\0'};
constexpr uint32_t kFileVersion = 1;
// Also bounds what Load allocates: 8192 x 8192 x 4 bytes is 256 MiB.
constexpr int kMaxSide = 8192;  // larger than any picture the sprite cache makes

// The fields are stored in the machine's own byte order. Changing this layout calls for a new
// kFileVersion, or old files would be read with the wrong meaning.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint32_t format;  // SDL_PixelFormatEnum of the pixels, 32 bits each, rows without padding
    uint64_t key;
    uint64_t checksum;  // of the pixels
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// FNV-1a's xor-and-multiply step, applied to 8-byte words and then to the leftover bytes: 20 bytes
// take two word steps and four byte steps. Passing an earlier result as h chains several buffers
// into one hash. The last shift folds high bits into the low ones.
uint64_t HashBytes(const void* data, size_t size, uint64_t h = kFnvOffset) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Eight bytes a step: a picture is megabytes, and this only has to notice damage.
    size_t words = size / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t w = 0;
        std::memcpy(&w, p + i * 8, 8);
        h = (h ^ w) * kFnvPrime;
    }
    for (size_t i = words * 8; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h ^ (h >> 29);
}

// Closes the file on every way out of a scope. Code that closes it sooner must set f to null, or
// it would be closed twice.
struct File {
    std::FILE* f = nullptr;
    explicit File(std::FILE* file) : f(file) {}
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};
}  // namespace

// A variable that is set but empty counts as unset; with neither usable the result is an empty
// path.
std::string PictureCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "nightpaw" / "pictures").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".cache" / "nightpaw" / "pictures").string();
    return {};
}

uint64_t PictureCache::Key(std::string_view svg, int width, int height) {
    const SDL_version* image = IMG_Linked_Version();
    // The rasteriser's floating point may round otherwise on another processor (an arm64 build
    // run under an emulator shares the home folder with the native one).
#if defined(__x86_64__)
    constexpr uint32_t kProcessor = 1;
#elif defined(__aarch64__)
    constexpr uint32_t kProcessor = 2;
#else
    constexpr uint32_t kProcessor = 3;
#endif
    // Hashed on top of the SVG's own hash. A new kFileVersion, size, processor or SDL_image
    // version therefore changes the key, and pictures stored under the old one are no longer
    // found.
    const uint32_t parts[] = {kFileVersion,
                              kProcessor,
                              static_cast<uint32_t>(width),
                              static_cast<uint32_t>(height),
                              image ? image->major : 0u,
                              image ? image->minor : 0u,
                              image ? image->patch : 0u};
    return HashBytes(parts, sizeof parts, HashBytes(svg.data(), svg.size()));
}

// Flattens the name to characters that cannot form a path: "cat/run" becomes "cat_run.". The
// closing dot keeps "cat." from matching the files of "cat_run".
std::string PictureCache::FilePrefix(std::string_view name) {
    std::string flat(name);
    for (char& c : flat)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return flat + ".";
}

std::string PictureCache::PathFor(std::string_view name, std::string_view svg, int width, int height) const {
    // The longest tail needs 48 bytes: two ints of up to 11 characters, 16 hex digits, 9 fixed
    // characters and the terminator.
    char tail[64];
    std::snprintf(tail, sizeof tail, "%dx%d.%016llx.pixels", width, height,
                  static_cast<unsigned long long>(Key(svg, width, height)));
    return (fs::path(folder_) / (FilePrefix(name) + tail)).string();
}

SDL_Surface* PictureCache::Load(std::string_view name, std::string_view svg, int width, int height,
                                std::string* problem) const {
    // These limits come before the byte count below is multiplied out and a surface is allocated.
    if (!enabled() || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const std::string path = PathFor(name, svg, width, height);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file.f) return nullptr;  // none yet
    // Closes and deletes the file, so the same bad entry is not met again at the next load.
    // Clearing f stops File's destructor from closing it a second time.
    auto reject = [&](const char* why) -> SDL_Surface* {
        if (problem) *problem = "RENDER: cached picture '" + path + "' " + why + "; it is rasterised afresh";
        std::fclose(file.f);
        file.f = nullptr;
        std::error_code ec;
        fs::remove(path, ec);
        return nullptr;
    };
    Header h{};
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The length must match exactly, which catches truncated files before anything is allocated: a
    // 64x32 picture takes 40 + 8192 = 8232 bytes.
    if (ec || size != sizeof h + bytes) return reject("has the wrong length");
    if (std::fread(&h, sizeof h, 1, file.f) != 1) return reject("cannot be read");
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.version != kFileVersion)
        return reject("is not a picture of this game");
    // The file name already encodes size and key; the header repeats them so that a file renamed
    // or copied onto this path is still refused.
    if (h.width != static_cast<uint32_t>(width) || h.height != static_cast<uint32_t>(height) ||
        h.key != Key(svg, width, height))
        return reject("was made for another picture");
    // The format is read from the file, so it is checked before SDL builds a surface from it; the
    // pixel arithmetic here relies on 4 bytes a pixel.
    if (SDL_BITSPERPIXEL(h.format) != 32 || SDL_BYTESPERPIXEL(h.format) != 4)
        return reject("has an unknown pixel format");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, h.format);
    if (!surface) return reject("has an unknown pixel format");
    // A surface of 32-bit pixels made by SDL has rows without padding, as the file has them.
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    // With any other pitch the single read would put rows in the wrong place, so the read is
    // skipped and the file rejected.
    const bool ok = surface->pitch == width * 4 && std::fread(pixels, bytes, 1, file.f) == 1;
    const uint64_t sum = ok ? HashBytes(pixels, bytes) : 0;
    if (!ok || sum != h.checksum) {
        SDL_FreeSurface(surface);
        return reject(ok ? "is damaged (its checksum does not match)" : "cannot be read");
    }
    // The caller receives a new surface and has to free it.
    return surface;
}

bool PictureCache::Store(std::string_view name, std::string_view svg, int width, int height,
                         SDL_Surface* surface, std::string* problem) const {
    // Returns false without filling in problem, unlike the failures below.
    if (!enabled() || !surface) return false;
    const std::string path = PathFor(name, svg, width, height);
    auto fail = [&](const std::string& why) {
        if (problem) *problem = "RENDER: cannot keep the picture '" + path + "': " + why;
        return false;
    };
    if (surface->w != width || surface->h != height || surface->format->BytesPerPixel != 4)
        return fail("not a picture of that size");
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(folder_, ec);
    if (ec) return fail(ec.message());
    // Pixels packed row after row, for the checksum and the file alike.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // A surface's pitch may exceed width * 4, so its rows are copied one by one without the
    // padding.
    std::vector<unsigned char> packed(rowBytes * static_cast<size_t>(height));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return fail(SDL_GetError());
    for (int y = 0; y < height; ++y)
        std::memcpy(
            packed.data() + static_cast<size_t>(y) * rowBytes,
            static_cast<const unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
            rowBytes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFileVersion;
    h.width = static_cast<uint32_t>(width);
    h.height = static_cast<uint32_t>(height);
    h.format = surface->format->format;
    h.key = Key(svg, width, height);
    h.checksum = HashBytes(packed.data(), packed.size());
    // Written under a name of this process and thread, then renamed into place whole.
    const std::string temp = path + ".tmp" + std::to_string(getpid()) + "-" +
                             std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    bool ok = false;
    {
        File file(std::fopen(temp.c_str(), "wb"));
        if (!file.f) return fail(std::strerror(errno));
        ok = std::fwrite(&h, sizeof h, 1, file.f) == 1 &&
             std::fwrite(packed.data(), packed.size(), 1, file.f) == 1;
        // Buffered data may reach the disk only at fclose, so a full disk can first show here. The
        // call stands before && so that the file is closed even after a failed write.
        ok = (std::fclose(file.f) == 0) && ok;
        file.f = nullptr;
    }
    // On POSIX a rename within one folder replaces the target in one step, so a reader finds
    // either the old picture or the complete new one.
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // Copied before the removal below, which may overwrite errno.
        const std::string why = std::strerror(errno);
        fs::remove(temp, ec);
        return fail(why);
    }
    // The name's pictures of other sizes or keys go: the folder holds one picture a name. A
    // half-written file is another game's that is writing now, unless it is old (a killed game's).
    const std::string prefix = FilePrefix(name);
    const std::string keep = fs::path(path).filename().string();
    const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        // rfind with position 0 tests only the start of the name, so it works as a starts-with
        // check.
        if (file.rfind(prefix, 0) != 0 || file == keep) continue;
        std::error_code timeError;
        // If the time cannot be read, last_write_time returns the earliest time there is, which
        // counts as old, and the file is removed.
        if (file.find(".tmp") != std::string::npos && !(fs::last_write_time(entry.path(), timeError) < stale))
            continue;
        // A failed removal is ignored: the new picture is already in place, so Store still reports
        // success.
        fs::remove(entry.path(), ec);
    }
    return true;
}
