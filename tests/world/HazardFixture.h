#pragma once

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "tests/engine/EngineFixture.h"
#include "world/Character.h"

/// A template that makes a bare object and remembers every copy, for counting shots, slicks and
/// explosions and for checking where they appeared.
struct SpawnCounter {
    std::string name;
    std::vector<Ref<SceneObject>> copies;

    explicit SpawnCounter(std::string n) : name(std::move(n)) {}
    Prefab prefab() {
        return Prefab(name, [this](SceneObject* parent) {
            SceneObject* o = SceneObject::Create(name, parent);
            copies.emplace_back(o);
            return o;
        });
    }
    int count() const { return static_cast<int>(copies.size()); }
};

/// An engine with the run-wide values at their start: not paused, every speed factor 1, a fixed
/// seed, and no character unless a test sets one.
struct HazardFixture : EngineFixture {
    static constexpr float dt = 1.0f / 60.0f;

    HazardFixture() {
        Reset();
        Random::Seed(1);
    }
    ~HazardFixture() {
        engine.reset();
        Reset();
    }
    static void Reset() {
        GlobalValues::isPause = false;
        GlobalValues::widthGameScreen = 7;
        GameController::speedGame = GameController::speedCamPickup = GameController::speedSlow = 1;
        Character::trans = nullptr;
    }
    /// Number of frames of 1/60 s after which a float sum of frame times first exceeds `limit`,
    /// as the scripts count it.
    static int FramesToExceed(float limit) {
        float t = 0;
        int n = 0;
        while (!(t > limit)) {
            t += dt;
            ++n;
        }
        return n;
    }
};
