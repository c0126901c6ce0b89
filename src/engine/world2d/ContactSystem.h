#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/EngineModule.h"
#include "platform/Vec2.h"

class Collider;
class SceneObject;

/// The engine's trigger-contact module: tests every live watcher (a collider with a mask) against
/// the live boxes of the categories it watches, once per frame in the contact phase, and delivers
/// begin and end events to the scripts of both objects (rules in platform/Collider.h).
///
/// Only what changed is looked at. Objects tell the module when a box's transform (its own or a
/// parent's), size, offset, category, mask, enabled flag, activity or destruction changes; the
/// phase works out those boxes alone. A box that changed in a phase is "moving" for that phase;
/// the others are "still" and sit in a list sorted along x, built when they settle (a room's boxes
/// join it once, the phase after the room was laid). A changed watcher scans the still boxes whose
/// x range meets its own and every moving box; an unchanged watcher only the moving boxes; two
/// unchanged boxes are never tested again, their contact (or its absence) stands. Registering and
/// freeing a box cost O(1): a still box that leaves is marked, and the marks are swept out of the
/// list once they are a good share of it. Events follow the boxes' creation numbers, never their
/// places. A phase that starts or ends nothing allocates nothing: every list is kept and reused.
///
/// One at a time; construct it after the Engine and destroy it before (or with) the Engine:
///     Engine engine;
///     ContactSystem contacts;   // installs itself as an engine module
class ContactSystem : public EngineModule {
public:
    /// What the last contact phase did (benchmarks and tests read it).
    struct PhaseStats {
        int32_t pairTests = 0;  // box pairs tested for overlap (only watched pairs)
        int32_t begins = 0;     // begin events delivered (one per contact, to both objects)
        int32_t ends = 0;       // end events delivered
    };

    ContactSystem();
    ~ContactSystem() override;
    ContactSystem(const ContactSystem&) = delete;
    ContactSystem& operator=(const ContactSystem&) = delete;

    /// The installed contact module, or nullptr.
    static ContactSystem* Current();

    /// True while a contact between the two colliders has begun and not yet ended.
    bool AreTouching(const Collider& a, const Collider& b) const;
    /// Contacts that have begun and not yet ended.
    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    const PhaseStats& lastPhase() const { return stats_; }

    // Called by Collider, Script and SceneObject.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// The collider's shape, watch or enabled flag changed: it is worked out again next phase.
    void MarkChanged(const Collider& collider);
    /// `object` or something above it moved, or was asked to be destroyed: every box on it and
    /// below it is worked out again next phase.
    void MarkSubtreeChanged(SceneObject& object);

    void OnContactPhase() override;
    void OnObjectActivated(SceneObject& object) override;
    void OnObjectDeactivated(SceneObject& object) override;
    void OnObjectDestroyed(SceneObject& object) override;
    void OnDestroyRequested(SceneObject& object) override;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Entry {
        Collider* collider = nullptr;
        uint32_t id = 0;        // creation order
        bool live = false;      // this phase
        bool wasLive = false;   // last phase: a sweep starts only from a box that was there
        bool aligned = true;    // rotation a multiple of 90 degrees
        bool queued = false;    // in changed_, to be worked out next phase
        bool changed = false;   // worked out this phase: its pairs are tested again
        bool moving = false;    // in moving_
        bool still = false;     // in still_ (under the key stillKey)
        bool watching = false;  // in watchers_
        float stillKey = 0;
        Vec2 from;         // world centre at the start of the sweep (= centre unless swept)
        Vec2 centre;       // world centre now
        Vec2 half;         // half extents along the box's own axes
        Vec2 axisX{1, 0};  // the box's unit axes in world space
        Vec2 axisY{0, 1};
        Vec2 extent;                                   // half extents of the box's world bounds
        float minX = 0, maxX = 0, minY = 0, maxY = 0;  // world bounds of the (swept) box
        uint32_t contacts = 0;                         // contacts_ entries that name it
    };
    struct Contact {
        uint64_t key = 0;       // (lower id << 32) | higher id
        Collider* a = nullptr;  // the collider created first
        Collider* b = nullptr;
        bool touching = false;
    };
    struct Place {
        float minX;     // the box's minX when it joined the list
        uint32_t slot;  // into entries_, kNone once it left
    };

    Entry* EntryOf(const Collider& c);
    void Queue(uint32_t slot);
    /// Queues the boxes on `object` itself (not its children's).
    void MarkOwnBoxes(SceneObject& object);
    void CountContact(const Contact& c, int delta);
    void Refresh();
    void WorkOut(uint32_t slot);
    void LeaveStill(Entry& e);
    void Settle();
    void SortMoving(size_t carried);
    void SweepStill();
    void FindOverlaps(uint32_t watcher);
    void ScanPlaces(const Entry& w, uint32_t watcherIndex, const std::vector<Place>& places, size_t from);
    static void UpdateShape(Entry& e);
    static void UpdateBounds(Entry& e);
    static bool Overlap(const Entry& a, const Entry& b);
    static void CountBoxes(SceneObject& object, int delta);
    size_t FindContact(uint64_t key) const;  // index, or contacts_.size()
    void InsertContact(const Contact& c);
    void Deliver(const Contact& c, bool begin);
    static void DeliverTo(SceneObject& object, Collider& other, bool begin);
    void EndContactsOfDead();

    std::vector<Entry> entries_;       // by place (a freed place is taken again)
    std::vector<uint32_t> changed_;    // places queued for the next phase
    std::vector<uint32_t> working_;    // the queue being worked out; then this phase's changed boxes
    std::vector<uint32_t> moving_;     // live boxes changed this phase, by minX
    std::vector<Place> movingPlaces_;  // the same with their keys, for the scans
    std::vector<Place> movingMerged_;
    std::vector<Place> still_;    // live boxes that did not change, by minX (with marks)
    std::vector<Place> joining_;  // boxes that settled this phase, to be merged into still_
    std::vector<Place> merged_;
    size_t stillHoles_ = 0;           // marks in still_
    float stillWidth_ = 0;            // widest box in still_: bounds the scan start
    float movingWidth_ = 0;           // widest moving box
    std::vector<uint32_t> watchers_;  // places of live watchers
    std::vector<Contact> contacts_;   // sorted by key
    std::vector<Contact> begins_;     // this phase's queue
    std::vector<Contact> ends_;
    std::vector<uint32_t> freeSlots_;  // places in entries_ of boxes gone, to be taken again
    uint32_t nextId_ = 1;
    bool inPhase_ = false;
    PhaseStats stats_;
};
