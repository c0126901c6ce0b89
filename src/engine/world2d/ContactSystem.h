#pragma once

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
/// Boxes are kept sorted along x (an insertion sort: boxes barely move between frames), and each
/// watcher scans only the boxes whose x range meets its own. Only boxes whose object (or a parent)
/// moved, or whose size or offset changed, are recomputed. Registering and freeing a box cost O(1):
/// a freed box leaves a hole that the next phase takes out of the order in one pass, and its place
/// goes to the next box registered. Events follow the boxes' creation numbers, not their places.
/// A phase that starts or ends nothing allocates nothing: every list is kept and reused.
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

    // Called by Collider.
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    void OnContactPhase() override;

private:
    struct Entry {
        Collider* collider = nullptr;
        uint32_t id = 0;       // creation order
        bool live = false;     // this phase
        bool wasLive = false;  // last phase: a sweep starts only from a box that was there
        bool aligned = true;   // rotation a multiple of 90 degrees
        Vec2 from;             // world centre at the start of the sweep (= centre unless swept)
        Vec2 centre;           // world centre now
        Vec2 half;             // half extents along the box's own axes
        Vec2 axisX{1, 0};      // the box's unit axes in world space
        Vec2 axisY{0, 1};
        Vec2 extent;                                   // half extents of the box's world bounds
        float minX = 0, maxX = 0, minY = 0, maxY = 0;  // world bounds of the (swept) box
        uint64_t stamp = 0;                            // SceneObject's transform clock at the shape
        Vec2 size, offset;                             // the collider's, at the shape
        uint32_t contacts = 0;                         // contacts_ entries that name it
    };
    struct Contact {
        uint64_t key = 0;       // (lower id << 32) | higher id
        Collider* a = nullptr;  // the collider created first
        Collider* b = nullptr;
        bool touching = false;
    };

    Entry* EntryOf(const Collider& c);
    void CountContact(const Contact& c, int delta);
    void Refresh();
    void SortByMinX();
    void FindOverlaps(uint32_t watcher);
    void Compact();
    static void UpdateShape(Entry& e);
    static void UpdateBounds(Entry& e);
    static bool Overlap(const Entry& a, const Entry& b);
    size_t FindContact(uint64_t key) const;  // index, or contacts_.size()
    void InsertContact(const Contact& c);
    void Deliver(const Contact& c, bool begin);
    static void DeliverTo(SceneObject& object, Collider& other, bool begin);
    void EndContactsOfDead();

    std::vector<Entry> entries_;      // by place (a freed place is taken again)
    std::vector<uint32_t> order_;     // indices into entries_, by minX
    std::vector<float> orderMinX_;    // the minX of each order_ entry, as of the last sort
    std::vector<uint32_t> watchers_;  // indices of live watchers, by place
    std::vector<Contact> contacts_;   // sorted by key
    std::vector<Contact> begins_;     // this phase's queue
    std::vector<Contact> ends_;
    std::vector<uint32_t> freeSlots_;  // places in entries_ of boxes gone, to be taken again
    uint32_t nextId_ = 1;
    float maxWidth_ = 0;  // widest live box this phase, bounds the scan start
    bool needsCompact_ = false;
    bool inPhase_ = false;
    PhaseStats stats_;
};
