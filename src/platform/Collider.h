#pragma once

#include <cstdint>

#include "platform/Script.h"
#include "platform/Vec2.h"

/// A trigger box on a SceneObject, oriented with the object's world rotation and scaled by its
/// world scale. Only boxes whose `category` is in a watcher's `mask` are ever tested against it:
/// a watcher is a collider with a non-zero mask (the character's body, the magnet zone, bullets).
/// Begin and end events reach every script of both objects (Script::OnTriggerBegin/End) in the
/// contact phase of the frame, after the per-frame updates and routines. Disabling the collider
/// (SetEnabled(false)), deactivating or destroying its object ends its contacts with an end event
/// in the next contact phase.
class Collider : public Script {
public:
    /// Kinds of boxes; a collider has one category and watches a mask of them.
    enum Category : uint32_t {
        Character = 1u << 0,
        Hazard = 1u << 1,
        Pickup = 1u << 2,
        Oil = 1u << 3,
        Trigger = 1u << 4,
        Magnet = 1u << 5,
        Bullet = 1u << 6,
    };

    Vec2 size{1, 1};       // world units before the object's scale
    Vec2 offset{0, 0};     // centre offset in the object's local space
    uint32_t category = 0;
    uint32_t mask = 0;     // categories this collider watches; 0 = only watched
    /// Swept along its motion since the last contact phase (fast bullets).
    bool swept = false;

    void OnCreate() override;
    void OnDestroy() override;
};
