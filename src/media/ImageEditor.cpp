/*
 * Turns image files and downloads into textures, and crops, resizes or wraps textures as sprites.
 * File loading runs through Load, which checks the path, reads the bytes and hands them to the
 * installed decoder. The LoadTexture overloads all build on Download, a routine that polls the
 * HTTP client once per frame and then delivers a texture or null. Decoder, client and scaler are
 * looked up at the time of use, so they have to be installed before the call that needs them.
 */
#include "media/ImageEditor.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Log.h"
#include "platform/port/HttpClient.h"
#include "platform/port/ImageDecoder.h"
#include "platform/port/TextureScaler.h"
#include "platform/ui/RawImage.h"

namespace {
/// The URL without its query or fragment: those may carry tokens that stay out of the log.
std::string ForLog(const std::string& url) {
    // Without a '?' or '#' the search gives npos and substr keeps the whole URL.
    return url.substr(0, url.find_first_of("?#"));
}
}  // namespace

ImageEditor::Texture ImageEditor::Load(const std::string& filePath, RuntimeTexture::Format format,
                                       std::string* why) {
    // The error_code overload reports a bad path as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) {
        if (why) *why = "IMAGE: no image file at " + filePath;
        return nullptr;
    }
    std::ifstream in(filePath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that exists but cannot be opened leaves the stream failed without end-of-file, and
    // ends here. An empty file passes and goes to the decoder as zero bytes.
    if (!in && !in.eof()) {
        if (why) *why = "IMAGE: cannot read " + filePath;
        return nullptr;
    }
    ImageDecoder* decoder = ImageDecoder::Current();
    Texture texture = decoder ? decoder->Decode(bytes, format) : nullptr;
    // A null texture has two causes, told apart by whether a decoder was there. `why` is written
    // only on failure, and may be null when the caller wants no reason.
    if (!texture && why)
        *why = decoder ? "IMAGE: " + filePath + " holds no image the decoder reads"
                       : "IMAGE: no image decoder installed";
    return texture;
}

ImageEditor::Texture ImageEditor::LoadPNG(const std::string& filePath) {
    return Load(filePath, RuntimeTexture::Format::RGBA32, nullptr);
}

ImageEditor::Texture ImageEditor::LoadPNG24(const std::string& filePath) {
    return Load(filePath, RuntimeTexture::Format::RGB24, nullptr);
}

// Takes its arguments by value because the routine outlives the call: references to the caller's
// strings could dangle after the first wait.
Routine ImageEditor::Download(std::string uri, std::function<void(Texture)> deliver) {
    Texture texture;
    HttpClient* client = HttpClient::Current();
    // The scheme is checked before the client, so a refused URL is reported as such even with no
    // client installed.
    if (!HttpClient::AllowedScheme(uri)) {
        Log::Error("IMAGE: refused to fetch " + ForLog(uri) + ": only http and https URLs are fetched");
    } else if (!client) {
        Log::Error("IMAGE: no HTTP client installed to fetch " + ForLog(uri));
    } else {
        // The answer lands in shared state: a routine stopped while waiting leaves it to the client.
        struct Pending {
            bool done = false;
            HttpClient::Response response;
        };
        auto pending = std::make_shared<Pending>();
        // The lambda holds its own share of the state, so a late answer still has somewhere valid
        // to write.
        client->Get({uri, maxDownloadBytes, downloadTimeoutSeconds}, [pending](HttpClient::Response r) {
            pending->response = std::move(r);
            pending->done = true;
        });
        for (;;) {
            // Polling comes before the wait, so an answer that is ready at once is used in the
            // same frame.
            client->Poll();
            if (pending->done) break;
            co_await WaitFrame{};
        }
        const HttpClient::Response& r = pending->response;
        if (!r.ok) {
            Log::Error("IMAGE: download of " + ForLog(uri) + " failed: " + r.error);
        } else if (ImageDecoder* decoder = ImageDecoder::Current()) {
            texture = decoder->Decode(r.body, RuntimeTexture::Format::RGBA32);
            if (!texture) Log::Error("IMAGE: " + ForLog(uri) + " sent no image the decoder reads");
        } else {
            Log::Error("IMAGE: no image decoder installed");
        }
    }
    // Every branch above falls through to here, so a routine that runs to its end calls back once,
    // with null on failure.
    if (deliver) deliver(std::move(texture));
}

Routine ImageEditor::LoadTexture(std::string uri, std::function<void(Texture)> callback) {
    return Download(std::move(uri), std::move(callback));
}

Routine ImageEditor::LoadTexture(std::string uri, std::shared_ptr<Sprite> sprite,
                                 std::function<void(Texture, std::shared_ptr<Sprite>)> callback) {
    // The capture shares ownership of the sprite, keeping it alive through the download.
    return Download(std::move(uri), [sprite = std::move(sprite), callback = std::move(callback)](Texture t) {
        if (callback) callback(std::move(t), sprite);
    });
}

Routine ImageEditor::LoadTexture(std::string uri, RawImage* image,
                                 std::function<void(Texture, RawImage*)> callback) {
    // The image is captured as a bare pointer and not owned: whoever starts the routine must keep
    // it alive until the callback has used it.
    return Download(std::move(uri), [image, callback = std::move(callback)](Texture t) {
        if (callback) callback(std::move(t), image);
    });
}

ImageEditor::Texture ImageEditor::CropTexture(const Texture& texture, IntVector2 start, IntVector2 end) {
    if (!texture) {
        Log::Error("IMAGE: CropTexture of no texture");
        return nullptr;
    }
    // The end corner is exclusive: (2, 3) to (5, 7) gives a block of 3 x 4 texels. Swapped corners
    // give a negative size and are rejected below.
    const int w = end.x - start.x, h = end.y - start.y;
    if (w <= 0 || h <= 0 || start.x < 0 || start.y < 0 || end.x > texture->width() ||
        end.y > texture->height()) {
        Log::Error("IMAGE: CropTexture from (" + std::to_string(start.x) + ", " + std::to_string(start.y) +
                   ") to (" + std::to_string(end.x) + ", " + std::to_string(end.y) + ") lies outside the " +
                   std::to_string(texture->width()) + " x " + std::to_string(texture->height()) + " source");
        return nullptr;
    }
    auto out = std::make_shared<RuntimeTexture>(w, h, RuntimeTexture::Format::RGB24);
    const int srcBpp = texture->BytesPerPixel();
    const auto& src = texture->pixels();
    auto& dst = out->pixels();
    // Corners count from the bottom; rows are stored top to bottom.
    const int top = texture->height() - end.y;
    // Corner rows are flipped into storage rows. With a source 100 high and a block from y 10 to
    // 30, top is 70 and rows 70 to 89 are copied. Offsets step by each texture's own RowBytes, as
    // the two row lengths differ, and only the first three channels of a source texel are taken,
    // which drops alpha.
    for (int row = 0; row < h; ++row) {
        const size_t s =
            static_cast<size_t>(top + row) * texture->RowBytes() + static_cast<size_t>(start.x) * srcBpp;
        const size_t d = static_cast<size_t>(row) * out->RowBytes();
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                dst[d + static_cast<size_t>(x) * 3 + c] = src[s + static_cast<size_t>(x) * srcBpp + c];
    }
    out->Apply();
    return out;
}

ImageEditor::Texture ImageEditor::Resize(const Texture& texture, int width, int height) {
    // Works in place on the shared texture, so every other holder sees the change too; null comes
    // back as null.
    if (texture) texture->Reset(width, height, texture->format());
    return texture;
}

ImageEditor::Texture ImageEditor::ResizeInternet(const Texture& source, int newWidth, int newHeight) {
    TextureScaler* scaler = TextureScaler::Current();
    if (!source || newWidth < 1 || newHeight < 1 || !scaler) {
        Log::Error("IMAGE: ResizeInternet needs a texture, a size of at least 1 x 1 and a scaler");
        return nullptr;
    }
    return scaler->ScaledCopy(*source, newWidth, newHeight);
}

std::shared_ptr<Sprite> ImageEditor::Texture2DToSprite(const Texture& texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The sprite shares the texture rather than copying it, so later edits to the texture show in
    // the sprite.
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 1;
    return sprite;
}

std::shared_ptr<Sprite> ImageEditor::ReadDynamicImage(const std::string& filePath) {
    std::string why;
    // Calls Load directly rather than LoadPNG, which would discard the reason logged below.
    Texture texture = Load(filePath, RuntimeTexture::Format::RGBA32, &why);
    if (!texture) {
        Log::Error(why);
        Log::Error("<color=#999900>Error reading image file from path: </color>" + filePath);
        return nullptr;
    }
    return Texture2DToSprite(texture);
}
