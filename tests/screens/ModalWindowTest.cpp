#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/SceneObject.h"
#include "screens/ModalWindow.h"
#include "screens/PauseWindow.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Frames the 0.08 steps take in single precision: opening from 0.2 (with the clamp) and closing
// from 1, and where the close stops.
struct Steps {
    int open = 0;
    int close = 0;
    float closedScale = 1;
};
Steps Expected() {
    Steps s;
    float y = 0.2f;
    while (y < 1.0f) {
        y += 0.08f;
        if (y > 1.0f) y = 1.0f;
        ++s.open;
    }
    y = 1.0f;
    while (y > 0.2f) {
        y -= 0.08f;
        ++s.close;
    }
    s.closedScale = y;
    return s;
}

template <typename W = ModalWindow>
struct WindowFixture : EngineFixture {
    W* w = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* blocker = nullptr;
    int shows = 0;
    int closes = 0;

    WindowFixture() {
        SceneObject* root = SceneObject::Create("Window");
        w = root->AddScript<W>();
        blocker = SceneObject::Create("Blocker", root);
        panel = SceneObject::Create("Panel", root);
        w->window = panel;
        w->blockingArea = blocker;
        Step();
    }
    void Count() {
        w->OnShow = [this] { ++shows; };
        w->OnClose = [this] { ++closes; };
    }
    float scale() const { return panel->localScale().y; }
    // Frames until the panel's scale reaches `y`, stepping at most `limit`.
    int FramesUntilScale(float y, int limit = 100) {
        int n = 0;
        while (scale() != y && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    // Frames until the window reaches `state`, stepping at most `limit`.
    int FramesUntil(ModalWindow::State state, int limit = 100) {
        int n = 0;
        while (w->state() != state && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
};

TEST(ModalWindow, StartsHiddenAtASmallScale) {
    WindowFixture<> f;
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_FALSE(f.blocker->activeSelf());
    EXPECT_EQ(f.panel->localScale(), Vec3(0.2f, 0.2f, 1));
}

TEST(ModalWindow, OpensInElevenFramesAndClosesToAboutPointTwelve) {
    Steps e = Expected();
    ASSERT_EQ(e.open, 11);
    ASSERT_EQ(e.close, 11);
    ASSERT_NEAR(e.closedScale, 0.12f, 1e-5f);

    WindowFixture<> f;
    f.Count();
    f.w->Show();
    // The first step runs inside Show(): both are visible before it returns.
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_TRUE(f.blocker->activeSelf());
    EXPECT_EQ(f.shows, 1);
    EXPECT_EQ(f.FramesUntilScale(1.0f) + 1, e.open);
    EXPECT_EQ(f.panel->localScale(), Vec3(1, 1, 0));
    f.Step();
    EXPECT_EQ(f.w->state(), ModalWindow::State::Open);

    f.w->Hide();
    EXPECT_EQ(f.FramesUntilScale(e.closedScale) + 1, e.close);
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_EQ(f.closes, 0);
    f.Step();  // the routine sees the scale at or below 0.2 and hides
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_FALSE(f.blocker->activeSelf());
    EXPECT_EQ(f.closes, 1);

    // The next opening grows from where the close stopped.
    int fromClosed = 0;
    for (float y = e.closedScale; y < 1.0f; ++fromClosed) {
        y += 0.08f;
        if (y > 1.0f) y = 1.0f;
    }
    f.w->Show();
    EXPECT_FLOAT_EQ(f.scale(), e.closedScale + 0.08f);
    EXPECT_EQ(f.FramesUntilScale(1.0f) + 1, fromClosed);
}

TEST(ModalWindow, ReversesMidwayFromTheCurrentScale) {
    WindowFixture<> f;
    f.Count();
    f.w->Show();
    f.Step(4);
    float midway = f.scale();
    ASSERT_LT(midway, 1.0f);
    f.w->Hide();
    EXPECT_FLOAT_EQ(f.scale(), midway - 0.08f);
    f.Step(2);
    float closing = f.scale();
    f.w->Show();  // the close stops: no OnClose, growth from here
    EXPECT_FLOAT_EQ(f.scale(), closing + 0.08f);
    EXPECT_EQ(f.FramesUntil(ModalWindow::State::Open) < 100, true);
    EXPECT_EQ(f.closes, 0);
    EXPECT_EQ(f.shows, 2);
    EXPECT_TRUE(f.panel->activeSelf());
}

TEST(ModalWindow, HideOnAHiddenWindowClosesAtOnce) {
    WindowFixture<> f;
    f.Count();
    f.w->Hide();
    EXPECT_EQ(f.closes, 1);  // within the call
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_EQ(f.scale(), 0.2f);
}

TEST(PauseWindow, PausesAtOnceAndResumesWhenThePanelHasGone) {
    GameController run;  // not in a scene: only its pause flag is used here
    GameController::instance = &run;
    {
        WindowFixture<PauseWindow> f;
        GlobalValues::isPause = false;
        f.w->Show();
        EXPECT_TRUE(GlobalValues::isPause);
        f.FramesUntil(ModalWindow::State::Open);
        f.w->Hide();
        int frames = 0;
        while (f.w->state() != ModalWindow::State::Hidden) {
            EXPECT_TRUE(GlobalValues::isPause) << "frame " << frames;
            f.Step();
            ++frames;
        }
        // The first step runs inside Hide(); the frame after the last step hides the panel.
        EXPECT_EQ(frames, Expected().close);
        EXPECT_FALSE(GlobalValues::isPause);

        // Closing a hidden pause window resumes the run at once.
        GlobalValues::isPause = true;
        f.w->Hide();
        EXPECT_FALSE(GlobalValues::isPause);
    }
    GameController::instance = nullptr;
    GlobalValues::isPause = false;
}

}  // namespace
