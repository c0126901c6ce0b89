#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/world2d/ContactSystem.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"
#include "tests/engine/EngineFixture.h"

/// Writes down every contact event its object hears, as "+other" and "-other", and can act on
/// them (a handler that destroys, deactivates or spawns).
class ContactProbe : public Script {
public:
    std::vector<std::string> events;
    std::function<void(Collider&)> onBegin;
    std::function<void(Collider&)> onEnd;

    void OnTriggerBegin(Collider& other) override {
        events.push_back("+" + other.object().name());
        if (onBegin) onBegin(other);
    }
    void OnTriggerEnd(Collider& other) override {
        events.push_back("-" + other.object().name());
        if (onEnd) onEnd(other);
    }
};

/// An engine with the contact module installed, and a quick way to lay boxes.
struct ContactFixture : EngineFixture {
    std::unique_ptr<ContactSystem> contacts = std::make_unique<ContactSystem>();

    ~ContactFixture() { contacts.reset(); }

    /// A box collider on a new object at (x, y), with a probe; `mask` 0 = only watched.
    Collider* Box(const std::string& name, float x, float y, uint32_t category, uint32_t mask = 0,
                  Vec2 size = {1, 1}, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->SetLocalPosition({x, y, 0});
        auto* c = o->AddScript<Collider>();
        c->SetCategory(category);
        c->SetMask(mask);
        c->SetSize(size);
        o->AddScript<ContactProbe>();
        return c;
    }
    static ContactProbe& Probe(Collider* c) { return *c->object().GetScript<ContactProbe>(); }
    static std::vector<std::string>& Events(Collider* c) { return Probe(c).events; }
};
