// The browser build's video stand-in reads the clip's length from the MP4 boxes alone: it must
// agree with the real decoder on the game's clip, and refuse a damaged file with a message
// naming it, never reading past the file's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/libav/LibavVideoDecoder.h"
#include "backends/web/WebVideoDecoder.h"
#include "platform/RuntimeTexture.h"

namespace fs = std::filesystem;

namespace {
const std::string kClip = std::string(NIGHTPAW_SOURCE_DIR) + "/assets/video/intro.mp4";

std::vector<char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WriteTemp(const std::string& name, const std::vector<char>& bytes) {
    fs::path p = fs::temp_directory_path() / ("nightpaw-webvideo-" + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a decoder opens the path.
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}
}  // namespace

TEST(WebVideoDecoder, AgreesWithTheRealDecoderOnTheGamesClipAndPlaysItsFramesOnce) {
    LibavVideoDecoder real(false);
    WebVideoDecoder web;
    std::string error;
    ASSERT_TRUE(real.Open(kClip, &error)) << error;
    ASSERT_TRUE(web.Open(kClip, &error)) << error;
    EXPECT_EQ(web.info().width, real.info().width);
    EXPECT_EQ(web.info().height, real.info().height);
    EXPECT_NEAR(web.info().framesPerSecond, real.info().framesPerSecond, 0.01);
    // Frames are counted by decoding to the end, so the web decoder's frameCount is held against
    // what the real one delivers, not against another header value.
    int realFrames = 0;
    RuntimeTexture target;
    while (real.ReadFrame(target)) ++realFrames;
    EXPECT_EQ(web.info().frameCount, realFrames);

    int frames = 0;
    while (web.ReadFrame(target)) ++frames;
    EXPECT_EQ(frames, realFrames);
    // The loop above ran the decoder to its end, so a frame can only come now if Rewind really
    // starts the clip over.
    ASSERT_TRUE(web.Rewind());
    EXPECT_TRUE(web.ReadFrame(target));
}

TEST(WebVideoDecoder, RefusesDamagedFilesNamingThem) {
    const std::vector<char> clip = ReadAll(kClip);
    // ReadAll gives an empty vector when the clip cannot be opened. Without this check both halves
    // would be empty too, and would only repeat the first case.
    ASSERT_GT(clip.size(), 1000u);
    struct Case {
        std::string name;
        std::vector<char> bytes;
    };
    // Each case fails in its own way: no bytes at all, bytes that form no sensible box (four 'x'
    // read as a size give 0x78787878, far beyond the 4096 bytes present), a clip cut short, and
    // one that starts mid-stream. With an odd length, the extra byte goes to the last half.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not-mp4", std::vector<char>(4096, 'x')},
        {"first-half", std::vector<char>(clip.begin(), clip.begin() + static_cast<long>(clip.size() / 2))},
        {"last-half", std::vector<char>(clip.begin() + static_cast<long>(clip.size() / 2), clip.end())},
    };
    // Every box size in the moov box made huge: each read must stay inside the file.
    std::vector<char> huge = clip;
    const std::string moov = "moov";
    auto at = std::search(huge.begin(), huge.end(), moov.begin(), moov.end());
    ASSERT_NE(at, huge.end());
    for (auto it = at; it + 4 < huge.end(); it += 97) *it = '\x7f';
    cases.push_back({"scrambled-moov", huge});
    for (const auto& c : cases) {
        const std::string path = WriteTemp(c.name, c.bytes);
        WebVideoDecoder web;
        std::string error;
        // EXPECT rather than ASSERT, so that a failing case still reaches the remove below and the
        // remaining cases run.
        EXPECT_FALSE(web.Open(path, &error)) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        RuntimeTexture target;
        // A failed Open must leave a decoder that can still be asked for a frame and answers that
        // there is none.
        EXPECT_FALSE(web.ReadFrame(target)) << c.name;
        fs::remove(path);
    }
    WebVideoDecoder missing;
    std::string error;
    EXPECT_FALSE(missing.Open("/no/such/clip.mp4", &error));
    EXPECT_NE(error.find("/no/such/clip.mp4"), std::string::npos);
}
