#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/MemoryStore.h"
#include "engine/ProfileDevice.h"

/// A fresh engine with an in-memory store and a default device profile, installed for one test.
struct EngineFixture {
    MemoryStore store;
    ProfileDevice device;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    EngineFixture() {
        PreferenceStore::SetCurrent(&store);
        Device::SetCurrent(&device);
    }
    ~EngineFixture() {
        engine.reset();
        PreferenceStore::SetCurrent(nullptr);
        Device::SetCurrent(nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
    }
};
