#pragma once

#include <cstdint>

#include "platform/Script.h"
#include "platform/Vec2.h"

/// A trigger box on a SceneObject, oriented with the object's world rotation and scaled by its
/// world scale. Only boxes whose `category` is in a watcher's `mask` are ever tested against it:
/// a watcher is a collider with a non-zero mask (the character's body, the magnet zone, bullets).
/// Begin and end events reach every script of both objects (Script::OnTriggerBegin/End) in the
/// contact phase of the frame, after the per-frame updates and routines.
///
/// Rules a handler can rely on:
/// - Every begin is matched by exactly one end, with the same two colliders.
/// - Disabling the collider (SetEnabled(false)), deactivating or destroying its object ends its
///   contacts: in the next contact phase, or in the same phase when a handler of that phase did it.
/// - A contact whose begin is still queued when a handler of the same phase disables, deactivates
///   or destroys one of the two objects never begins (a bullet destroys only the first hazard).
/// - Colliders that a handler spawns or enables take part from the next contact phase on.
/// - Events come in creation order of the colliders, never in memory order.
/// A collider does nothing until a ContactSystem is installed (the app and test fixtures do it).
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

    /// The box's shape and what it watches are set through these, so that the contact module
    /// hears of a change and works the box out again in the next phase (and not every phase).
    Vec2 size() const { return size_; }  // world units before the object's scale
    void SetSize(Vec2 size);
    Vec2 offset() const { return offset_; }  // centre offset in the object's local space
    void SetOffset(Vec2 offset);
    uint32_t category() const { return category_; }
    void SetCategory(uint32_t category);
    uint32_t mask() const { return mask_; }  // categories this collider watches; 0 = only watched
    void SetMask(uint32_t mask);
    /// Swept along its motion since the last contact phase, so that a fast box (a bullet at a low
    /// frame rate) cannot pass through a thin one between two phases.
    bool swept = false;

    Collider();
    ~Collider() override;

    /// Takes part in contacts right now: enabled, created, its object active in the hierarchy and
    /// neither it nor a parent asked to be destroyed.
    bool IsLive() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class ContactSystem;
    void Changed();
    /// Sets a field of the box's shape or watch, telling the contact module if it changed.
    template <typename T>
    void Assign(T& field, T value) {
        if (value == field) return;
        field = value;
        Changed();
    }
    Vec2 size_{1, 1};
    Vec2 offset_{0, 0};
    uint32_t category_ = 0;
    uint32_t mask_ = 0;
    uint32_t contactSlot_ = UINT32_MAX;  // the contact module's index of this box, while registered
};
