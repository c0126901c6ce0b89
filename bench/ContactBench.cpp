// The contact phase of a play scene: three live rooms of about 55 boxes each, the character's
// body, the magnet zone and a few swept bullets as watchers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/world2d/ContactSystem.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"

namespace {
constexpr float kRoomWidth = 24;  // world units
constexpr int kRooms = 3;
constexpr int kBullets = 4;

// Owns the engine and the contact system; the object pointers only refer to scene objects made
// while that engine is current. Boxes stay where the constructor puts them, and Place moves just
// the character, its magnet child and the bullets.
struct PlayField {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<ContactSystem> contacts = std::make_unique<ContactSystem>();
    SceneObject* character = nullptr;
    std::vector<SceneObject*> bullets;
    int boxes = 0;

    PlayField() {
        // The fixed seed gives both benchmarks the same field on a given standard library.
        std::mt19937 rng(7);
        auto uniform = [&rng](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        // What a room holds: obstacles and lasers, a row of coins, power-ups, oil, trigger areas.
        struct Kind {
            uint32_t category;
            int count;
            Vec2 size;
        };
        // The counts add up to 18 + 4 + 24 + 3 + 3 + 3 = 55 boxes a room, so 165 in three rooms.
        const Kind layout[] = {{Collider::Hazard, 18, {1.2f, 1.2f}}, {Collider::Hazard, 4, {0.2f, 5}},
                               {Collider::Pickup, 24, {0.6f, 0.6f}}, {Collider::Pickup, 3, {0.8f, 0.8f}},
                               {Collider::Oil, 3, {2.5f, 0.6f}},     {Collider::Trigger, 3, {0.5f, 10}}};
        for (int r = 0; r < kRooms; ++r) {
            SceneObject* room = SceneObject::Create("room");
            // Rooms stand side by side at x = 0, 24 and 48. The boxes are children, so their own x
            // runs from 0 to 24 within the room.
            room->SetLocalPosition({r * kRoomWidth, 0, 0});
            for (const Kind& k : layout)
                for (int i = 0; i < k.count; ++i) {
                    SceneObject* o = SceneObject::Create("box", room);
                    o->SetLocalPosition({uniform(0, kRoomWidth), uniform(-4, 4), 0});
                    // Picks out the 0.2 wide kind alone: the triggers are exactly 0.5 wide, fail
                    // the test and stay upright.
                    if (k.size.x < 0.5f) o->SetLocalRotation(uniform(-40, 40));  // lasers stand at an angle
                    auto* c = o->AddScript<Collider>();
                    c->SetCategory(k.category);
                    c->SetSize(k.size);
                    ++boxes;
                }
        }
        character = SceneObject::Create("character");
        auto* body = character->AddScript<Collider>();
        body->SetCategory(Collider::Character);
        // Only the watchers get a mask, naming the categories they look for; the boxes just carry
        // a category.
        body->SetMask(Collider::Hazard | Collider::Pickup | Collider::Oil | Collider::Trigger);
        body->SetSize({1, 1.4f});
        SceneObject* magnet = SceneObject::Create("magnet", character);
        auto* zone = magnet->AddScript<Collider>();
        zone->SetCategory(Collider::Magnet);
        zone->SetMask(Collider::Pickup);
        zone->SetSize({6, 6});
        for (int i = 0; i < kBullets; ++i) {
            SceneObject* b = SceneObject::Create("bullet");
            auto* c = b->AddScript<Collider>();
            c->SetCategory(Collider::Bullet);
            c->SetMask(Collider::Hazard);
            c->SetSize({0.4f, 0.2f});
            c->swept = true;
            bullets.push_back(b);
        }
        // The created objects are flushed before the first phase, which then takes in the starting
        // overlaps outside the measured loop.
        engine->FlushCreates();
        Place(0);
        contacts->OnContactPhase();
    }
    // The contact system goes while the engine still exists.
    ~PlayField() {
        contacts.reset();
        engine.reset();
    }

    /// Moves the watchers to where frame `frame` of a run at 60 frames per second puts them.
    void Place(int64_t frame) {
        const float road = kRooms * kRoomWidth;
        // The character crosses the 72 units of road in 4000 frames, 0.018 a frame, then starts
        // over. Its height steps through -3, -1.5, 0, 1.5 and 3, changing every 90 frames. Frame
        // 1200 gives x = 21.6 and, as 1200 / 90 = 13 and 13 % 5 = 3, y = 1.5.
        float x = static_cast<float>(frame % 4000) * (road / 4000.0f);
        character->SetLocalPosition({x, 1.5f * static_cast<float>((frame / 90) % 5) - 3, 0});
        for (int i = 0; i < kBullets; ++i) {
            // Each bullet flies for 60 frames and then jumps back to the character's x. The offset
            // of 15 frames spreads them out: at frame 1200 they are 0, 5.25, 10.5 and 15.75 units
            // ahead.
            float bx = x + static_cast<float>((frame + i * 15) % 60) * 0.35f;  // 21 units/s
            bullets[static_cast<size_t>(i)]->SetLocalPosition({bx, -3 + 2.0f * i, 0});
        }
    }
};

void BM_ContactPhase_ThreeRooms(benchmark::State& state) {
    PlayField field;
    // Frame 0 was already placed and run by the constructor.
    int64_t frame = 1;
    int64_t tests = 0, events = 0;
    for (auto _ : state) {
        // Moving the watchers is inside the timed loop, so its cost is part of the result.
        field.Place(frame++);
        field.contacts->OnContactPhase();
        tests += field.contacts->lastPhase().pairTests;
        events += field.contacts->lastPhase().begins + field.contacts->lastPhase().ends;
    }
    state.counters["boxes"] = field.boxes;
    // The totals are divided by the iteration count, giving averages that don't depend on how long
    // the benchmark ran.
    state.counters["pairTests/phase"] =
        benchmark::Counter(static_cast<double>(tests), benchmark::Counter::kAvgIterations);
    state.counters["events/phase"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ContactPhase_ThreeRooms);

// Nothing moves: the phase starts and ends nothing, and must not allocate.
void BM_ContactPhase_Steady(benchmark::State& state) {
    PlayField field;
    field.Place(1200);
    // The first phase handles the contacts that the jump from frame 0 to 1200 starts or ends; the
    // second runs with nothing moved. Both come before the count is read, so their allocations are
    // left out.
    field.contacts->OnContactPhase();
    field.contacts->OnContactPhase();
    int64_t before = AllocationCount();
    for (auto _ : state) field.contacts->OnContactPhase();
    int64_t allocations = AllocationCount() - before;
    state.counters["allocs/phase"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // The counter covers the whole process, so a single allocation on any thread during the loop
    // fails the benchmark.
    if (allocations != 0) state.SkipWithError("a contact phase that starts and ends nothing allocated");
}
BENCHMARK(BM_ContactPhase_Steady);
}  // namespace
