#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/ui/PointerProbe.h"
#include "tests/ui/UiFixture.h"

namespace {
using Log = std::vector<std::string>;

// One pixel is one canvas unit (2560 × 1440). The screen centre is (1280, 720).
class PointerRouting : public ::testing::Test, public UiFixture {
protected:
    Log log;
    SceneObject* canvas = nullptr;
    SceneObject* back = nullptr;   // full screen, drawn first
    SceneObject* front = nullptr;  // 400 × 400 around the centre, drawn over `back`

    void SetUp() override {
        canvas = MakeCanvas("canvas");
        back = Probe(MakeStretched(canvas, "back"));
        front = Probe(MakeRect(canvas, "front", {0, 0}, {400, 400}));
        Step();  // hand-made objects are created at the start of the next frame
    }
    SceneObject* Probe(SceneObject* o) {
        auto* p = o->AddScript<PointerProbe>();
        p->name = o->name();
        p->log = &log;
        return o;
    }
    Log TapLog(Vec2 pixel) {
        log.clear();
        Tap(pixel);
        return log;
    }
};

TEST_F(PointerRouting, PressGoesToTheTopmostElementUnderThePointerOnly) {
    EXPECT_EQ(TapLog({1280, 720}), (Log{"front:down@1280,720", "front:up@1280,720", "front:click@1280,720"}));
    EXPECT_EQ(TapLog({100, 100}), (Log{"back:down@100,100", "back:up@100,100", "back:click@100,100"}));

    // A later sibling is drawn over an earlier one, and a child over its parent.
    SceneObject* later = Probe(MakeRect(canvas, "later", {100, 0}, {400, 400}));
    Step();
    EXPECT_EQ(TapLog({1300, 720}).front(), "later:down@1300,720");
    EXPECT_EQ(TapLog({1100, 720}).front(), "front:down@1100,720");  // outside `later`
    Probe(MakeRect(later, "child", {0, 0}, {50, 50}));
    Step();
    EXPECT_EQ(TapLog({1380, 720}).front(), "child:down@1380,720");

    // An inactive element gets nothing: what lies under it does.
    later->SetActive(false);
    EXPECT_EQ(TapLog({1380, 720}).front(), "front:down@1380,720");
    front->SetActive(false);
    EXPECT_EQ(TapLog({1380, 720}).front(), "back:down@1380,720");
}

TEST_F(PointerRouting, LaterSortingOrderWinsOverCreationOrder) {
    // Created after `canvas` but sorted below it, then above it.
    SceneObject* other = MakeCanvas("other", -1);
    Probe(MakeRect(other, "overlay", {0, 0}, {100, 100}));
    Step();
    EXPECT_EQ(TapLog({1280, 720}).front(), "front:down@1280,720");
    other->GetScript<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(TapLog({1280, 720}).front(), "overlay:down@1280,720");
}

TEST_F(PointerRouting, LabelWithoutHandlerPassesThePressToItsButton) {
    SceneObject* label = MakeRect(front, "label", {0, 0}, {100, 40});
    label->AddScript<Image>();  // catches the ray but takes no events itself
    Step();
    EXPECT_EQ(TapLog({1280, 720}).front(), "front:down@1280,720");
}

TEST_F(PointerRouting, DragAndReleaseGoToThePressedElementWherever) {
    input.PushDown(0, {1280, 720});
    Step();
    input.PushMove(0, {1300, 700});
    input.PushMove(0, {1700, 700});  // off `front`, over `back`
    Step();
    input.PushMove(0, {1700, 700});  // no motion: no drag
    Step();
    input.PushUp(0, {1750, 650});
    Step();
    EXPECT_EQ(
        log, (Log{"front:down@1280,720", "front:drag@1300,700", "front:drag@1700,700", "front:up@1750,650"}));
    const auto& drags = front->GetScript<PointerProbe>()->drags;
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[1].delta, (Vec2{400, 0}));
    EXPECT_EQ(drags[1].pressPosition, (Vec2{1280, 720}));

    // Back over the element it was pressed on: the release is a click too.
    log.clear();
    input.PushDown(0, {1280, 720});
    input.PushMove(0, {1900, 720});
    input.PushMove(0, {1290, 720});
    input.PushUp(0, {1290, 720});
    Step();
    EXPECT_EQ(log.back(), "front:click@1290,720");
}

// A button and its click sound sit on one element: each of its pointer-handling scripts hears
// every event, in the order they were added; a disabled one hears nothing.
TEST_F(PointerRouting, EveryHandlerOfTheElementHearsEachEventInTheOrderAdded) {
    for (const char* name : {"second", "off", "third"}) {
        auto* p = front->AddScript<PointerProbe>();
        p->name = name;
        p->log = &log;
        if (std::string(name) == "off") p->SetEnabled(false);
    }
    Step();
    input.PushDown(0, {1280, 720});
    Step();
    input.PushMove(0, {1290, 720});
    Step();
    input.PushUp(0, {1290, 720});
    Step();
    EXPECT_EQ(log, (Log{"front:down@1280,720", "second:down@1280,720", "third:down@1280,720",
                        "front:drag@1290,720", "second:drag@1290,720", "third:drag@1290,720",
                        "front:up@1290,720", "second:up@1290,720", "third:up@1290,720",
                        "front:click@1290,720", "second:click@1290,720", "third:click@1290,720"}));
}

TEST_F(PointerRouting, TwoFingersEachKeepTheirOwnElement) {
    input.PushDown(0, {1280, 720});
    input.PushDown(1, {100, 100});
    Step();
    input.PushMove(1, {1280, 700});
    input.PushMove(0, {100, 120});
    Step();
    EXPECT_EQ(log,
              (Log{"front:down@1280,720", "back:down@100,100", "back:drag@1280,700", "front:drag@100,120"}));
}

TEST_F(PointerRouting, BlockingAreaStopsEverythingUnderIt) {
    SceneObject* window = MakeCanvas("window", 5);
    SceneObject* blocker = MakeStretched(window, "blockingArea");
    auto* blockImage = blocker->AddScript<Image>();
    SceneObject* close = Probe(MakeRect(window, "close", {600, 300}, {100, 100}));
    Step();

    EXPECT_TRUE(TapLog({1280, 720}).empty());
    EXPECT_TRUE(TapLog({100, 100}).empty());
    EXPECT_EQ(TapLog({1880, 420}).front(), "close:down@1880,420");  // the window's own button
    (void)close;

    blockImage->raycastTarget = false;  // a picture that does not catch the pointer
    EXPECT_EQ(TapLog({1280, 720}).front(), "front:down@1280,720");
    blockImage->raycastTarget = true;
    blocker->SetActive(false);
    EXPECT_EQ(TapLog({1280, 720}).front(), "front:down@1280,720");
}

TEST_F(PointerRouting, NothingReachesTheUiWhileTheInputObjectIsOff) {
    eventSystem->SetActive(false);
    EXPECT_TRUE(TapLog({1280, 720}).empty());
    eventSystem->SetActive(true);
    EXPECT_EQ(TapLog({1280, 720}).size(), 3u);

    // Switched off mid-press: the element hears nothing more, not even the release.
    log.clear();
    input.PushDown(0, {1280, 720});
    Step();
    eventSystem->SetActive(false);
    input.PushMove(0, {1290, 720});
    input.PushUp(0, {1290, 720});
    Step();
    eventSystem->SetActive(true);
    Step();
    EXPECT_EQ(log, (Log{"front:down@1280,720"}));

    // Off for a frame while the finger rests, then on again: that press is over all the same.
    log.clear();
    input.PushDown(0, {1280, 720});
    Step();
    eventSystem->SetActive(false);
    Step();
    eventSystem->SetActive(true);
    input.PushMove(0, {1290, 720});
    input.PushUp(0, {1290, 720});
    Step();
    EXPECT_EQ(log, (Log{"front:down@1280,720"}));
}

TEST_F(PointerRouting, PressedElementThatGoesInactiveGetsNoMore) {
    input.PushDown(0, {1280, 720});
    Step();
    front->SetActive(false);
    input.PushMove(0, {1290, 720});
    Step();
    front->SetActive(true);
    input.PushMove(0, {1300, 720});
    input.PushUp(0, {1300, 720});
    Step();
    EXPECT_EQ(log, (Log{"front:down@1280,720"}));
}

TEST_F(PointerRouting, DestroyedElementIsSafeToHaveBeenPressed) {
    input.PushDown(0, {1280, 720});
    Step();
    SceneObject::Destroy(front);
    Step(3);  // destroyed, then freed
    input.PushMove(0, {1290, 720});
    input.PushUp(0, {1290, 720});
    Step();
    EXPECT_EQ(log, (Log{"front:down@1280,720"}));
}
}  // namespace
