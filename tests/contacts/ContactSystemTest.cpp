#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/FrameClock.h"
#include "tests/contacts/ContactFixture.h"

using Strings = std::vector<std::string>;

namespace {
constexpr uint32_t kBodyMask = Collider::Hazard | Collider::Pickup | Collider::Oil | Collider::Trigger;

/// Moves its object along x by `speed` units per second of frame time, in the update phase.
class Mover : public Script {
public:
    float speed = 0;
    void OnUpdate() override {
        Vec3 p = object().localPosition();
        p.x += speed * FrameClock::deltaTime;
        object().SetLocalPosition(p);
    }
};

/// The oil rule of the character: speed ÷ 3 on entering a slick, × 3 on leaving it.
class OilSpeed : public Script {
public:
    float speed = 1;
    void OnTriggerBegin(Collider& other) override {
        if (other.category() == Collider::Oil) speed /= 3;
    }
    void OnTriggerEnd(Collider& other) override {
        if (other.category() == Collider::Oil) speed *= 3;
    }
};
}  // namespace

class Contacts : public ::testing::Test, public ContactFixture {};

TEST_F(Contacts, BeginsOnceWhileOverlappingAndEndsOnceOnLeaving) {
    Collider* body = Box("body", -3, 0, Collider::Character, kBodyMask);
    Collider* hazard = Box("hazard", 0, 0, Collider::Hazard);
    body->object().AddScript<Mover>()->speed = 60;  // one unit per frame: in the hazard for 1 frame
    Step();                                         // x = -2: apart
    EXPECT_TRUE(Events(body).empty());
    Step(3);  // x = -1 (edges touch: not yet), 0, 1 (edges touch again: over)
    EXPECT_EQ(Events(body), (Strings{"+hazard", "-hazard"}));
    EXPECT_EQ(Events(hazard), (Strings{"+body", "-body"}));

    // Resting inside a box for many frames is one contact.
    body->object().GetScript<Mover>()->SetEnabled(false);
    body->object().SetLocalPosition({0.5f, 0, 0});
    Step(10);
    EXPECT_EQ(Events(body), (Strings{"+hazard", "-hazard", "+hazard"}));
    EXPECT_TRUE(contacts->AreTouching(*body, *hazard));
    EXPECT_EQ(contacts->ContactCount(), 1);
}

TEST_F(Contacts, OilRuleStaysBalancedThroughOverlapsAndDestroyedSlicks) {
    Collider* body = Box("body", 0, 0, Collider::Character, kBodyMask);
    auto* rule = body->object().AddScript<OilSpeed>();
    Collider* oil1 = Box("oil1", 0.5f, 0, Collider::Oil);
    Box("oil2", -0.5f, 0, Collider::Oil);
    Step();
    EXPECT_FLOAT_EQ(rule->speed, 1.0f / 9.0f);
    SceneObject::Destroy(&oil1->object());  // a dropped slick fades out under the character
    Step();
    EXPECT_FLOAT_EQ(rule->speed, 1.0f / 3.0f);
    body->object().SetLocalPosition({10, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(rule->speed, 1.0f);
    EXPECT_EQ(contacts->ContactCount(), 0);
}

// How a contact is switched off: each must end it exactly once, whether done between frames or
// by a handler of the very phase that began it; switching back on begins a new contact.
struct SwitchCase {
    const char* name;
    std::function<void(Collider&)> off;
    std::function<void(Collider&)> on;  // empty: cannot come back (destroyed)
};

class ContactSwitch : public Contacts, public ::testing::WithParamInterface<int> {};

static const std::vector<SwitchCase>& SwitchCases() {
    static const std::vector<SwitchCase> cases = {
        {"disable", [](Collider& c) { c.SetEnabled(false); }, [](Collider& c) { c.SetEnabled(true); }},
        {"deactivate", [](Collider& c) { c.object().SetActive(false); },
         [](Collider& c) { c.object().SetActive(true); }},
        {"deactivate parent", [](Collider& c) { c.object().parent()->SetActive(false); },
         [](Collider& c) { c.object().parent()->SetActive(true); }},
        {"destroy", [](Collider& c) { SceneObject::Destroy(&c.object()); }, nullptr},
        {"destroy parent", [](Collider& c) { SceneObject::Destroy(c.object().parent()); }, nullptr},
    };
    return cases;
}

TEST_P(ContactSwitch, EndsExactlyOnceBetweenFramesAndFromAHandler) {
    const SwitchCase& sc = SwitchCases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(sc.name);
    for (bool fromHandler : {false, true}) {
        SCOPED_TRACE(fromHandler ? "from the begin handler" : "between frames");
        SceneObject* room = SceneObject::Create("room");
        std::shared_ptr<bool> roomAlive = room->aliveToken();
        Collider* body = Box("body", 0, 0, Collider::Character, kBodyMask);
        Collider* hazard = Box("hazard", 0, 0, Collider::Hazard, 0, {1, 1}, room);
        if (fromHandler) Probe(body).onBegin = [&](Collider& other) { sc.off(other); };
        Step();
        if (!fromHandler) {
            EXPECT_EQ(Events(body), (Strings{"+hazard"}));
            sc.off(*hazard);
            Step();
        }
        // In the handler case the end comes in the same phase as the begin.
        EXPECT_EQ(Events(body), (Strings{"+hazard", "-hazard"}));
        EXPECT_EQ(contacts->ContactCount(), 0);
        Probe(body).onBegin = nullptr;
        Step(3);  // destroyed objects are freed meanwhile: nothing may be reported again
        EXPECT_EQ(Events(body), (Strings{"+hazard", "-hazard"}));
        if (sc.on) {
            sc.on(*hazard);
            Step();
            EXPECT_EQ(Events(body), (Strings{"+hazard", "-hazard", "+hazard"}));
        }
        SceneObject::Destroy(&body->object());
        if (*roomAlive) SceneObject::Destroy(room);
        Step(3);
        EXPECT_EQ(contacts->ContactCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactSwitch, ::testing::Range(0, 5));

TEST_F(Contacts, BulletHandlerThatDestroysBothEndsItsContactAndSkipsTheSecondHazard) {
    // A bullet spawned into two hazards at once: its first hit destroys it and that hazard.
    Collider* h1 = Box("h1", 0.2f, 0, Collider::Hazard);
    Collider* h2 = Box("h2", -0.2f, 0, Collider::Hazard);
    Collider* bullet = Box("bullet", 0, 0, Collider::Bullet, Collider::Hazard, {0.4f, 0.4f});
    Probe(bullet).onBegin = [bullet](Collider& other) {
        SceneObject::Destroy(&other.object());
        SceneObject::Destroy(&bullet->object());
    };
    Step();
    EXPECT_EQ(Events(bullet), (Strings{"+h1", "-h1"}));
    EXPECT_EQ(Events(h1), (Strings{"+bullet", "-bullet"}));
    EXPECT_TRUE(Events(h2).empty());
    EXPECT_EQ(contacts->lastPhase().begins, 1);
    EXPECT_EQ(contacts->lastPhase().ends, 1);
    Step(3);
    EXPECT_TRUE(Events(h2).empty());
    EXPECT_EQ(contacts->ContactCount(), 0);
}

TEST_F(Contacts, ObjectSpawnedAndDestroyedInOneFrameIsNeverReported) {
    Collider* body = Box("body", 0, 0, Collider::Character, kBodyMask);
    Step();
    Collider* coin = Box("coin", 0, 0, Collider::Pickup);
    SceneObject::Destroy(&coin->object());
    Step(2);
    EXPECT_TRUE(Events(body).empty());
}

TEST_F(Contacts, HandlerDeactivatingOthersAndSpawningBoxesKeepsEveryContactBalanced) {
    Collider* body = Box("body", 0, 0, Collider::Character, kBodyMask);
    Collider* coin = Box("coin", 0, 0, Collider::Pickup);
    Collider* oil = Box("oil", 0, 0, Collider::Oil);
    Collider* coin2 = Box("coin2", 0, 0, Collider::Pickup);
    int spawned = 0;
    Probe(body).onBegin = [&](Collider& other) {
        if (other.category() != Collider::Pickup) return;
        // Collect: the pickup goes inactive, the next one (queued behind it) is taken away too,
        // and a new pickup appears right under the character.
        other.object().SetActive(false);
        if (&other == coin) coin2->object().SetActive(false);
        Box("spawn" + std::to_string(spawned++), 0, 0, Collider::Pickup);
    };
    Step();
    // coin2 was switched off before its begin was delivered: it never began.
    EXPECT_EQ(Events(body), (Strings{"+coin", "+oil", "-coin"}));
    EXPECT_TRUE(Events(coin2).empty());
    Step();
    EXPECT_EQ(Events(body), (Strings{"+coin", "+oil", "-coin", "+spawn0", "-spawn0"}));
    Probe(body).onBegin = nullptr;
    Step();
    EXPECT_EQ(Events(body), (Strings{"+coin", "+oil", "-coin", "+spawn0", "-spawn0", "+spawn1"}));
    EXPECT_TRUE(contacts->AreTouching(*body, *oil));
}

TEST_F(Contacts, OnlyWatchedPairsAreEverTested) {
    // Everything lies on one spot; the character's body watches hazards only, the magnet pickups.
    Collider* body = Box("body", 0, 0, Collider::Character, Collider::Hazard);
    Collider* magnet = Box("magnet", 0, 0, Collider::Magnet, Collider::Pickup, {3, 3});
    Collider* hazard = Box("hazard", 0, 0, Collider::Hazard);
    Collider* coin = Box("coin", 0, 0, Collider::Pickup);
    Collider* oil = Box("oil", 0, 0, Collider::Oil);
    Box("trigger", 0, 0, Collider::Trigger);
    Step();
    EXPECT_EQ(contacts->lastPhase().pairTests, 2);  // body-hazard, magnet-coin
    EXPECT_EQ(Events(body), (Strings{"+hazard"}));
    EXPECT_EQ(Events(magnet), (Strings{"+coin"}));
    EXPECT_EQ(Events(hazard), (Strings{"+body"}));
    EXPECT_EQ(Events(coin), (Strings{"+magnet"}));
    EXPECT_TRUE(Events(oil).empty());

    // Two colliders that watch each other make one contact, not two.
    Collider* a = Box("a", 20, 0, Collider::Hazard, Collider::Bullet);
    Collider* b = Box("b", 20, 0, Collider::Bullet, Collider::Hazard);
    Step();
    EXPECT_EQ(Events(a), (Strings{"+b"}));
    EXPECT_EQ(Events(b), (Strings{"+a"}));
}

TEST_F(Contacts, EventsComeInCreationOrder) {
    Collider* body = Box("body", 0, 0, Collider::Character, kBodyMask, {4, 1});
    // Laid right to left and in alternating categories, so neither x nor kind gives this order.
    Box("first", 1.5f, 0, Collider::Oil);
    Box("second", 0.5f, 0, Collider::Hazard);
    Box("third", -0.5f, 0, Collider::Oil);
    Box("fourth", -1.5f, 0, Collider::Pickup);
    Step();
    EXPECT_EQ(Events(body), (Strings{"+first", "+second", "+third", "+fourth"}));
    body->object().SetLocalPosition({50, 0, 0});
    Step();
    EXPECT_EQ(Events(body),
              (Strings{"+first", "+second", "+third", "+fourth", "-first", "-second", "-third", "-fourth"}));
}

// A unit box at the origin against a thin 4 x 0.2 bar. The bar's bounds meet the unit box in
// every row; only the oriented test tells which really touch.
struct RotatedCase {
    const char* name;
    Vec2 barCentre;
    float barRotation;     // degrees, on the bar's own object
    float parentRotation;  // degrees, on a parent at the bar's centre
    float watcherRotation;
    bool touches;
};

class RotatedBoxes : public Contacts, public ::testing::WithParamInterface<RotatedCase> {};

TEST_P(RotatedBoxes, FollowTheWorldRotation) {
    const RotatedCase& rc = GetParam();
    SceneObject* pivot = SceneObject::Create("pivot");
    pivot->SetLocalPosition({rc.barCentre.x, rc.barCentre.y, 0});
    pivot->SetLocalRotation(rc.parentRotation);
    Collider* watcher = Box("watcher", 0, 0, Collider::Character, Collider::Hazard);
    watcher->object().SetLocalRotation(rc.watcherRotation);
    Collider* bar = Box("bar", 0, 0, Collider::Hazard, 0, {4, 0.2f}, pivot);
    bar->object().SetLocalRotation(rc.barRotation);
    Step();
    EXPECT_EQ(contacts->AreTouching(*watcher, *bar), rc.touches) << rc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RotatedBoxes,
    ::testing::Values(
        // Lies along y = 1.5: misses; turned 45 degrees it runs through the origin.
        RotatedCase{"flat above", {1.5f, 1.5f}, 0, 0, 0, false},
        RotatedCase{"diagonal through", {1.5f, 1.5f}, 45, 0, 0, true},
        RotatedCase{"diagonal by parent", {1.5f, 1.5f}, 0, 45, 0, true},
        RotatedCase{"diagonal by both", {1.5f, 1.5f}, 30, 15, 0, true},
        // Diagonal beside the corner (1, 1): its bounds cover the box, the bar itself does not.
        RotatedCase{"diagonal past corner", {1.2f, -0.2f}, 45, 0, 0, false},
        RotatedCase{"diagonal past turned box", {1.2f, -0.2f}, 45, 0, 45, false},
        // A flat bar just above the box: the box's corner reaches it once the box is turned.
        RotatedCase{"flat just above", {0, 0.7f}, 0, 0, 0, false},
        RotatedCase{"corner turned up into it", {0, 0.7f}, 0, 0, 45, true},
        RotatedCase{"upright reaches", {0, 2.4f}, 90, 0, 0, true},
        RotatedCase{"upside down misses", {0, 2.4f}, 180, 0, 0, false},
        RotatedCase{"upright by negative angle", {0, 2.4f}, -270, 0, 0, true}));

// A bullet 0.2 wide flies at 21 units per second against a hazard 0.1 wide at x = 5 and a
// frame rate of 10 per second: it moves 2.1 units between two contact phases.
struct SweepCase {
    bool swept;
    Strings expected;
};

class SweptBullet : public Contacts, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweptBullet, HitsAThinHazardBetweenTwoFramesOnlyWhenSwept) {
    Collider* hazard = Box("hazard", 5, 0, Collider::Hazard, 0, {0.1f, 2});
    Collider* bullet = Box("bullet", 4, 0, Collider::Bullet, Collider::Hazard, {0.2f, 0.2f});
    bullet->swept = GetParam().swept;
    bullet->object().AddScript<Mover>()->speed = 21;
    for (int i = 0; i < 3; ++i) engine->Step(0.1f);  // x: 4 (first frame: not moved yet), 6.1, 8.2
    ASSERT_GT(bullet->object().localPosition().x, 5.1f);
    EXPECT_EQ(Events(bullet), GetParam().expected);
    EXPECT_EQ(Events(hazard).size(), GetParam().expected.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, SweptBullet,
                         ::testing::Values(SweepCase{true, {"+hazard", "-hazard"}}, SweepCase{false, {}}));

TEST_F(Contacts, SweepStartsWhereTheBoxWasLastLive) {
    // A swept box that was switched off and moved far is not swept across the gap.
    Collider* hazard = Box("hazard", 5, 0, Collider::Hazard, 0, {0.1f, 2});
    Collider* bullet = Box("bullet", 0, 0, Collider::Bullet, Collider::Hazard, {0.2f, 0.2f});
    bullet->swept = true;
    Step();
    bullet->SetEnabled(false);
    Step();
    bullet->object().SetLocalPosition({10, 0, 0});
    bullet->SetEnabled(true);
    Step();
    EXPECT_TRUE(Events(hazard).empty());
}

TEST_F(Contacts, ColliderScaledByItsParentAndOffset) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetLocalScale({3, 1, 1});
    Collider* body = Box("body", 0, 0, Collider::Character, Collider::Hazard, {1, 1}, parent);
    Collider* near = Box("near", 1.2f, 0, Collider::Hazard);  // within 1.5: touches the scaled box
    Collider* far = Box("far", 0, 1.2f, Collider::Hazard);    // y is not scaled
    Step();
    EXPECT_TRUE(contacts->AreTouching(*body, *near));
    EXPECT_FALSE(contacts->AreTouching(*body, *far));
    body->SetOffset({0, 0.5f});  // local offset: moves the box up to reach `far`
    Step();
    EXPECT_TRUE(contacts->AreTouching(*body, *far));
}

TEST_F(Contacts, ModuleInstalledLateStillSeesEarlierColliders) {
    contacts.reset();
    Collider* body = Box("body", 0, 0, Collider::Character, Collider::Hazard);
    Box("hazard", 0, 0, Collider::Hazard);
    Step();  // colliders created with no module: nothing happens, nothing breaks
    EXPECT_TRUE(Events(body).empty());
    contacts = std::make_unique<ContactSystem>();
    Step();
    EXPECT_EQ(Events(body), (Strings{"+hazard"}));
}

// The phase recomputes only boxes whose transform, size or offset changed since their last shape:
// every way of changing a box's world shape must still reach the next phase. The box starts 3
// units right of the hazard; each change brings it onto the hazard.
struct ShapeChange {
    const char* name;
    std::function<void(SceneObject& grand, SceneObject& parent, Collider& box)> apply;
};
const ShapeChange kShapeChanges[] = {
    {"grandparent moves",
     [](SceneObject& g, SceneObject&, Collider&) {
         g.SetLocalPosition({-3, 0, 0});
     }},
    {"parent turns", [](SceneObject&, SceneObject& p, Collider&) { p.SetLocalRotation(180); }},
    {"grandparent mirrors",
     [](SceneObject& g, SceneObject&, Collider&) {
         g.SetLocalScale({-1, 1, 1});
     }},
    {"box grows",
     [](SceneObject&, SceneObject&, Collider& b) {
         b.SetSize({7, 1});
     }},
    {"parent re-parented",
     [](SceneObject&, SceneObject& p, Collider&) {
         SceneObject* shifted = SceneObject::Create("shifted");
         shifted->SetLocalPosition({-3, 0, 0});
         p.SetParent(shifted, false);
     }},
};

class ShapeChanges : public Contacts, public ::testing::WithParamInterface<int> {};

TEST_P(ShapeChanges, ReachTheNextPhase) {
    const ShapeChange& change = kShapeChanges[GetParam()];
    SCOPED_TRACE(change.name);
    SceneObject* grand = SceneObject::Create("grand");
    SceneObject* parent = SceneObject::Create("parent", grand);
    Collider* body = Box("body", 1.5f, 0, Collider::Character, Collider::Hazard, {1, 1}, parent);
    Collider* hazard = Box("hazard", -1.5f, 0, Collider::Hazard);
    Step(2);
    EXPECT_FALSE(contacts->AreTouching(*body, *hazard));
    change.apply(*grand, *parent, *body);
    Step();
    EXPECT_TRUE(contacts->AreTouching(*body, *hazard));
}
INSTANTIATE_TEST_SUITE_P(All, ShapeChanges, ::testing::Range(0, static_cast<int>(std::size(kShapeChanges))));

// A room's worth of boxes freed and laid between phases (their slots squeezed and reused): the
// contacts of the boxes that stay are untouched, a freed box's contact ended once, and a box laid
// after the squeeze is found and freed like any other.
TEST_F(Contacts, FreeingAndLayingManyBoxesKeepsTheirContactsRight) {
    std::vector<Collider*> before;
    for (int i = 0; i < 50; ++i) before.push_back(Box("old", 100 + i, 0, Collider::Hazard));
    Collider* body = Box("body", 0, 0, Collider::Character, Collider::Hazard);
    Collider* stays = Box("stays", 0.5f, 0, Collider::Hazard);
    Collider* leaves = Box("leaves", -0.5f, 0, Collider::Hazard);
    Step();
    EXPECT_EQ(Events(body), (Strings{"+stays", "+leaves"}));
    for (Collider* c : before) SceneObject::Destroy(&c->object());
    SceneObject::Destroy(&leaves->object());
    Step(3);  // destroyed, then freed a frame later; the phases between squeeze the holes out
    EXPECT_EQ(Events(body), (Strings{"+stays", "+leaves", "-leaves"}));
    EXPECT_TRUE(contacts->AreTouching(*body, *stays));
    Collider* fresh = Box("fresh", 0, 0.5f, Collider::Hazard);
    Step();
    EXPECT_TRUE(contacts->AreTouching(*body, *fresh));
    SceneObject::Destroy(&fresh->object());
    Step(2);
    EXPECT_EQ(Events(body), (Strings{"+stays", "+leaves", "-leaves", "+fresh", "-fresh"}));
    EXPECT_EQ(contacts->ContactCount(), 1);
    // New boxes take the places of freed ones, the later one a lower place: events still come in
    // creation order.
    Events(body).clear();
    Box("late1", 0.2f, 0, Collider::Hazard);
    Box("late2", -0.2f, 0, Collider::Hazard);
    Step();
    EXPECT_EQ(Events(body), (Strings{"+late1", "+late2"}));
}

// The phase tests again only the boxes it was told changed. Against a plain test of every watched
// pair after each frame, a field of boxes is shaken in every way a box can change: moved, its
// parent moved, scaled or switched, re-parented, resized, offset, watching something else,
// switched off and on, destroyed and replaced. Positions and sizes sit on a grid of quarters, so
// that touching edges (no contact) are exact.
TEST_F(Contacts, EveryWayOfChangingABoxReachesThePhaseAsAFullTestFindsIt) {
    std::mt19937 rng(5);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto quarter = [&](int range) { return static_cast<float>(pick(2 * range * 4 + 1) - range * 4) / 4; };
    const uint32_t kCategories[] = {Collider::Hazard, Collider::Pickup, Collider::Oil, Collider::Character};
    const uint32_t kMasks[] = {0, 0, Collider::Hazard | Collider::Pickup,
                               Collider::Oil | Collider::Character};
    SceneObject* grand = SceneObject::Create("grand");
    std::vector<SceneObject*> parents;
    for (int i = 0; i < 3; ++i) parents.push_back(SceneObject::Create("parent", i == 0 ? grand : nullptr));
    std::vector<Collider*> boxes;
    auto spawn = [&] {
        Collider* c = Box("box", quarter(3), quarter(2), kCategories[pick(4)], kMasks[pick(4)],
                          {0.5f * static_cast<float>(1 + pick(4)), 0.5f * static_cast<float>(1 + pick(3))},
                          parents[static_cast<size_t>(pick(3))]);
        boxes.push_back(c);
    };
    for (int i = 0; i < 40; ++i) spawn();
    auto bounds = [](const Collider& c) {
        const SceneObject& o = c.object();
        Vec3 centre = o.LocalToWorld({c.offset().x, c.offset().y, 0});
        Vec3 s = o.worldScale();
        float hx = std::fabs(c.size().x * s.x) * 0.5f, hy = std::fabs(c.size().y * s.y) * 0.5f;
        return std::array<float, 4>{centre.x - hx, centre.x + hx, centre.y - hy, centre.y + hy};
    };
    int touching = 0;
    for (int frame = 0; frame < 400; ++frame) {
        for (int change = pick(4); change >= 0; --change) {
            Collider& c = *boxes[static_cast<size_t>(pick(static_cast<int>(boxes.size())))];
            SceneObject& p = *parents[static_cast<size_t>(pick(3))];
            switch (pick(11)) {
                case 0:
                    c.object().SetLocalPosition({quarter(3), quarter(2), 0});
                    break;
                case 1:
                    p.SetLocalPosition({quarter(1), quarter(1), 0});
                    break;
                case 2:
                    grand->SetLocalScale({static_cast<float>(1 + pick(2)), 1, 1});
                    break;
                case 3:
                    c.SetEnabled(!c.enabled());
                    break;
                case 4:
                    c.object().SetActive(!c.object().activeSelf());
                    break;
                case 5:
                    p.SetActive(!p.activeSelf());
                    break;
                case 6:
                    c.object().SetParent(&p, false);
                    break;
                case 7:
                    c.SetSize({0.5f * static_cast<float>(1 + pick(4)), c.size().y});
                    break;
                case 8:
                    c.SetOffset({quarter(1), 0});
                    break;
                case 9:
                    c.SetMask(kMasks[pick(4)]);
                    break;
                default:
                    SceneObject::Destroy(&c.object());
                    std::erase(boxes, &c);
                    spawn();
                    break;
            }
        }
        Step();
        for (Collider* w : boxes)
            for (Collider* x : boxes) {
                if (w == x || (w->mask() & x->category()) == 0) continue;
                auto a = bounds(*w), b = bounds(*x);
                bool expected =
                    w->IsLive() && x->IsLive() && a[1] > b[0] && b[1] > a[0] && a[3] > b[2] && b[3] > a[2];
                ASSERT_EQ(contacts->AreTouching(*w, *x), expected) << "frame " << frame;
                touching += expected;
            }
    }
    EXPECT_GT(touching, 400);  // the field keeps many contacts going: the comparison means something
}
