// The camera picture on a raw image (with and without a camera) and the shared stopwatch.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "backends/local/LocalCameraCapture.h"
#include "media/PlayMovieTextureOnUI.h"
#include "media/TimeProfiler.h"
#include "platform/SceneObject.h"
#include "platform/ui/RawImage.h"
#include "tests/engine/EngineFixture.h"
#include "tests/media/LogLines.h"

namespace {

// Judges the camera player by what shows in the scene: the picture's active flag, its texture
// pointer and the texture's revision, as Step moves frames on. The fixture installs its own camera
// backend as the current one and clears it again on destruction, because the backend is a member
// and dies with the scene. Each test picks the number of cameras. The stopwatch test needs no
// scene; it works on static state, so Start has to come first and End freezes the reading.
struct CameraScene : EngineFixture {
    LocalCameraCapture cameras;
    PlayMovieTextureOnUI* player = nullptr;
    RawImage* image = nullptr;
    SceneObject* finalBtns = nullptr;

    explicit CameraScene(int count) {
        cameras.cameras = count;
        CameraCapture::SetCurrent(&cameras);
        SceneObject* root = SceneObject::Create("Selfie");
        SceneObject* picture = SceneObject::Create("Picture", root);
        image = picture->AddScript<RawImage>();
        // Hidden at first, so an active picture after PlayCameraTexture shows that the call
        // revealed it.
        picture->SetActive(false);
        finalBtns = SceneObject::Create("FinalButtons", root);
        player = root->AddScript<PlayMovieTextureOnUI>();
        player->rawimage = image;
        player->finalBtns = finalBtns;
        Step();
    }
    ~CameraScene() { CameraCapture::SetCurrent(nullptr); }
};

TEST(PlayMovieTextureOnUI, WithoutACameraTheImageStaysHiddenAndNothingIsMade) {
    // There are two ways to lack a camera, no backend at all and a backend reporting zero, and
    // both must end the same way.
    for (bool installed : {false, true}) {
        CameraScene s(0);
        if (!installed) CameraCapture::SetCurrent(nullptr);
        LogLines log;
        s.player->PlayCameraTexture();
        s.Step(2);
        EXPECT_FALSE(s.image->object().activeSelf());
        EXPECT_EQ(s.player->webcamTexture, nullptr);
        EXPECT_EQ(s.image->runtimeTexture, nullptr);
        EXPECT_EQ(s.cameras.opened, 0);
        // An assertion rather than an expectation, since the next line indexes the first entry.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "CAMERA: no camera");
        // The buttons that act on the picture do nothing without one.
        s.player->Pause();
        s.player->Stop();
        s.player->ChangeCamSelfieToMy();
        s.player->StopCameraTexture();
        EXPECT_FALSE(s.image->object().activeSelf());
    }
}

TEST(PlayMovieTextureOnUI, ShowsTheLivePictureAndReusesItsTexture) {
    CameraScene s(1);
    s.player->PlayCameraTexture();
    EXPECT_TRUE(s.image->object().activeSelf());
    ASSERT_NE(s.player->webcamTexture, nullptr);
    EXPECT_TRUE(s.player->webcamTexture->isPlaying());
    EXPECT_EQ(s.image->runtimeTexture, s.player->webcamTexture->texture());
    s.Step();
    const auto texture = s.image->runtimeTexture;
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 48);
    const uint64_t revision = texture->revision();
    s.Step();
    EXPECT_GT(texture->revision(), revision) << "a playing camera writes a frame every frame";

    // Hidden and stopped; played again on the same texture and the same opened camera.
    const auto first = s.player->webcamTexture;
    s.player->StopCameraTexture();
    EXPECT_FALSE(s.image->object().activeSelf());
    EXPECT_FALSE(first->isPlaying());
    s.player->PlayCameraTexture();
    EXPECT_EQ(s.player->webcamTexture, first);
    EXPECT_EQ(s.image->runtimeTexture, texture);
    // Counts cameras opened so far; a replay that opened the device again would make it 2.
    EXPECT_EQ(s.cameras.opened, 1);
    EXPECT_TRUE(s.image->object().activeSelf());
    EXPECT_TRUE(first->isPlaying());

    // Paused, the picture stands still.
    s.player->Pause();
    const uint64_t paused = texture->revision();
    // Several frames pass, because a camera still playing would raise the revision in each of
    // them.
    s.Step(3);
    EXPECT_EQ(texture->revision(), paused);

    // Resumed by the final buttons only while they are shown.
    s.finalBtns->SetActive(false);
    s.player->ChangeCamSelfieToMy();
    EXPECT_FALSE(first->isPlaying());
    s.finalBtns->SetActive(true);
    s.player->ChangeCamSelfieToMy();
    EXPECT_TRUE(first->isPlaying());
}

// std::stoi stops at the first non-digit, so "25ms" gives 25. The text needs at least two
// characters, or the substr position wraps round and throws.
int Millis(const std::string& text) {
    EXPECT_EQ(text.substr(text.size() - 2), "ms") << text;
    return std::stoi(text);
}

TEST(TimeProfiler, GrowsWhileRunningAndStaysFixedAfterEnd) {
    using namespace std::chrono_literals;
    TimeProfiler::Start();
    std::this_thread::sleep_for(20ms);
    const int a = Millis(TimeProfiler::GetTime());
    std::this_thread::sleep_for(20ms);
    const int b = Millis(TimeProfiler::GetTime());
    EXPECT_GE(a, 20);
    // sleep_for may oversleep but not undersleep, so only lower bounds are checked. With readings
    // cut to whole milliseconds, 20.7 and 40.7 give 20 and 40, still 20 apart.
    EXPECT_GE(b, a + 20);
    TimeProfiler::End();
    const int c = Millis(TimeProfiler::GetTime());
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Millis(TimeProfiler::GetTime()), c);
    TimeProfiler::End();  // a second End keeps the stopped time
    EXPECT_EQ(Millis(TimeProfiler::GetTime()), c);
    // A new Start measures from zero again.
    TimeProfiler::Start();
    // By now c is at least 40, which leaves room for a fresh reading taken straight after Start.
    EXPECT_LT(Millis(TimeProfiler::GetTime()), c);
}

}  // namespace
