#include "engine/world2d/ContactSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"

namespace {
ContactSystem* gCurrent = nullptr;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// As SceneObject turns a point about z (degrees, counter-clockwise).
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

ContactSystem::ContactSystem() {
    assert(gCurrent == nullptr &&
           "Only one ContactSystem at a time. Did a test forget to destroy the previous one?");
    assert(Engine::Exists() && "No Engine exists. Create the Engine before the ContactSystem.");
    gCurrent = this;
    if (!Engine::Exists()) {
        Log::Error("CONTACTS: installed without an engine; no contact will ever be reported");
        return;
    }
    Engine::Get().AddModule(this);
    // Colliders created before the module was installed take part too, in their creation order.
    std::vector<Collider*> existing;
    Engine::Get().FindScripts(existing);
    for (Collider* c : existing)
        if (c->engineState().created && !c->engineState().destroyed) Register(*c);
    const size_t reserve = 64;
    begins_.reserve(reserve);
    ends_.reserve(reserve);
    contacts_.reserve(reserve);
}

ContactSystem::~ContactSystem() {
    if (Engine::Exists()) Engine::Get().RemoveModule(this);
    if (gCurrent == this) gCurrent = nullptr;
}

ContactSystem* ContactSystem::Current() {
    return gCurrent;
}

// ---------------------------------------------------------------------------------------------
// Registry

ContactSystem::Entry* ContactSystem::EntryOf(const Collider& c) {
    uint32_t slot = c.contactSlot_;
    return slot < entries_.size() && entries_[slot].collider == &c ? &entries_[slot] : nullptr;
}

void ContactSystem::CountContact(const Contact& c, int delta) {
    for (const Collider* side : {c.a, c.b})
        if (Entry* e = EntryOf(*side))
            e->contacts = static_cast<uint32_t>(static_cast<int>(e->contacts) + delta);
}

void ContactSystem::Register(Collider& collider) {
    if (EntryOf(collider)) return;
    Entry e;
    e.collider = &collider;
    e.id = nextId_++;
    UpdateShape(e);
    e.from = e.centre;
    UpdateBounds(e);
    // A box spawned and moved before its first phase is swept from where it was created.
    e.wasLive = collider.IsLive();
    // Boxes are told apart by their creation number, never by their place: a freed place is
    // taken again, so laying a room after freeing one moves no other box.
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        entries_[slot] = e;
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.push_back(e);
    }
    collider.contactSlot_ = slot;
    order_.push_back(slot);
}

void ContactSystem::Unregister(Collider& collider) {
    // Normally a collider leaves after its contacts have ended (its object was destroyed a phase
    // ago); tearing down the engine frees objects without a phase, so drop its contacts silently.
    assert(!inPhase_ && "A collider was freed during the contact phase; objects are freed only after it.");
    Entry* e = EntryOf(collider);
    if (!e) return;
    auto names = [&collider](const Contact& c) { return c.a == &collider || c.b == &collider; };
    if (e->contacts > 0)
        std::erase_if(contacts_, [&](const Contact& c) {
            if (!names(c)) return false;
            CountContact(c, -1);
            return true;
        });
    if (!begins_.empty()) std::erase_if(begins_, names);
    // The hole leaves the order at the end of the next phase, with every other one of the frame.
    e->collider = nullptr;
    e->live = false;
    collider.contactSlot_ = UINT32_MAX;
    needsCompact_ = true;
}

bool ContactSystem::AreTouching(const Collider& a, const Collider& b) const {
    for (const Contact& c : contacts_)
        if ((c.a == &a && c.b == &b) || (c.a == &b && c.b == &a)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Geometry

void ContactSystem::UpdateShape(Entry& e) {
    const Collider& c = *e.collider;
    const SceneObject& o = c.object();
    // The world centre, scale and turn in one walk up the parents, with the very operations (and
    // order) of SceneObject's LocalToWorld, worldScale and worldRotation.
    Vec3 wc{c.offset.x, c.offset.y, 0};
    Vec3 s = o.localScale_;
    float r = o.localRotation_;
    for (const SceneObject* n = &o; n; n = n->parent_) {
        if (n != &o) {
            s.x *= n->localScale_.x;
            s.y *= n->localScale_.y;
            s.z *= n->localScale_.z;
            r += n->localRotation_;
        }
        const Vec3 ls = n->localScale_;
        wc = Rotate({wc.x * ls.x, wc.y * ls.y, wc.z * ls.z}, n->localRotation_) + n->localPosition_;
    }
    float hx = std::fabs(c.size.x * s.x) * 0.5f;
    float hy = std::fabs(c.size.y * s.y) * 0.5f;
    e.stamp = SceneObject::transformClock_;
    e.size = c.size;
    e.offset = c.offset;
    if (!(r >= 0.0f && r < 360.0f)) {  // fmod leaves a turn already in [0, 360) as it is
        r = std::fmod(r, 360.0f);
        if (r < 0) r += 360.0f;
    }
    e.centre = {wc.x, wc.y};
    e.axisX = {1, 0};
    e.axisY = {0, 1};
    if (r == 0.0f || r == 180.0f) {
        e.aligned = true;
        e.half = {hx, hy};
        e.extent = e.half;
    } else if (r == 90.0f || r == 270.0f) {
        e.aligned = true;
        e.half = {hy, hx};
        e.extent = e.half;
    } else {
        e.aligned = false;
        e.half = {hx, hy};
        float cs = std::cos(r * kDegToRad), sn = std::sin(r * kDegToRad);
        e.axisX = {cs, sn};
        e.axisY = {-sn, cs};
        e.extent = {std::fabs(cs) * hx + std::fabs(sn) * hy, std::fabs(sn) * hx + std::fabs(cs) * hy};
    }
}

void ContactSystem::UpdateBounds(Entry& e) {
    e.minX = std::min(e.from.x, e.centre.x) - e.extent.x;
    e.maxX = std::max(e.from.x, e.centre.x) + e.extent.x;
    e.minY = std::min(e.from.y, e.centre.y) - e.extent.y;
    e.maxY = std::max(e.from.y, e.centre.y) + e.extent.y;
}

namespace {
// Interval of a (possibly swept) box projected on `n`; `n` need not be of unit length, since
// both intervals of one test scale alike.
struct Interval {
    float lo, hi;
};
}  // namespace

bool ContactSystem::Overlap(const Entry& a, const Entry& b) {
    // The bounds enclose every shape, so they reject most pairs cheaply.
    if (a.maxX <= b.minX || b.maxX <= a.minX || a.maxY <= b.minY || b.maxY <= a.minY) return false;
    bool aStill = a.from == a.centre, bStill = b.from == b.centre;
    if (a.aligned && b.aligned && aStill && bStill) return true;  // the bounds are the boxes

    // Separating axes of two convex shapes: each box's edge normals and, for a swept box, the
    // normal of its motion (the swept shape is the hull of the box at both ends of the motion).
    auto project = [](const Entry& e, Vec2 n) {
        float p0 = Dot(e.from, n), p1 = Dot(e.centre, n);
        float r = std::fabs(Dot(e.axisX, n)) * e.half.x + std::fabs(Dot(e.axisY, n)) * e.half.y;
        return Interval{std::min(p0, p1) - r, std::max(p0, p1) + r};
    };
    auto separated = [&](Vec2 n) {
        Interval ia = project(a, n), ib = project(b, n);
        return ia.hi <= ib.lo || ib.hi <= ia.lo;
    };
    if (separated(a.axisX) || separated(a.axisY) || separated(b.axisX) || separated(b.axisY)) return false;
    if (!aStill) {
        Vec2 d = a.centre - a.from;
        if (separated({-d.y, d.x})) return false;
    }
    if (!bStill) {
        Vec2 d = b.centre - b.from;
        if (separated({-d.y, d.x})) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The phase

void ContactSystem::Refresh() {
    watchers_.clear();
    maxWidth_ = 0;
    // Boxes of one room share their parents and mostly sit one after another (laid together, or
    // in the places of a room freed together): the parents' part of the liveness and transform
    // stamp is worked out once per run of siblings.
    const SceneObject* memoParent = nullptr;
    uint64_t memoStamp = 0;
    bool memoLive = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.collider) continue;
        const Collider& c = *e.collider;
        const SceneObject& object = c.object();
        if (object.isDestroyed()) needsCompact_ = true;
        // Collider::IsLive and the world transform stamp: the object itself, then its parents.
        const Script::EngineState& st = c.engineState();
        bool live = c.enabled() && st.created && !st.destroyed && object.activeInHierarchy() &&
                    !object.destroyRequested();
        uint64_t stamp = object.transformStamp_;
        if (live && object.parent_) {
            if (object.parent_ != memoParent) {
                memoParent = object.parent_;
                memoStamp = 0;
                memoLive = true;
                for (const SceneObject* o = memoParent; o; o = o->parent_) {
                    if (o->destroyRequested()) memoLive = false;
                    memoStamp = std::max(memoStamp, o->transformStamp_);
                }
            }
            live = memoLive;
            stamp = std::max(stamp, memoStamp);
        }
        if (!live) {
            e.live = false;
            e.wasLive = false;
            continue;
        }
        Vec2 last = e.centre;
        bool reshaped = stamp > e.stamp || c.size != e.size || c.offset != e.offset;
        if (reshaped) UpdateShape(e);
        // A sweep starts where the box was in the last phase it took part in. The bounds follow
        // from the start, the centre and the extent alone: a box that kept all three keeps them.
        Vec2 from = c.swept && e.wasLive ? last : e.centre;
        if (reshaped || from != e.from) {
            e.from = from;
            UpdateBounds(e);
        }
        e.live = true;
        e.wasLive = true;
        maxWidth_ = std::max(maxWidth_, e.maxX - e.minX);
        if (c.mask != 0) watchers_.push_back(static_cast<uint32_t>(i));
    }
    SortByMinX();
}

void ContactSystem::SortByMinX() {
    // Insertion sort: the order barely changes between frames, so this is close to one pass. The
    // keys are copied beside the order as it is sorted, so that comparing two neighbours reads one
    // dense list instead of two entries; the scans of the phase read them there too.
    const size_t n = order_.size();
    orderMinX_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t v = order_[i];
        float key = entries_[v].minX;
        size_t j = i;
        while (j > 0 && orderMinX_[j - 1] > key) {
            order_[j] = order_[j - 1];
            orderMinX_[j] = orderMinX_[j - 1];
            --j;
        }
        order_[j] = v;
        orderMinX_[j] = key;
    }
}

void ContactSystem::FindOverlaps(uint32_t watcherIndex) {
    const Entry& w = entries_[watcherIndex];
    const SceneObject* wObject = &w.collider->object();
    float from = w.minX - maxWidth_;
    const size_t n = order_.size();
    size_t k = static_cast<size_t>(std::lower_bound(orderMinX_.begin(), orderMinX_.end(), from) -
                                   orderMinX_.begin());
    for (; k < n; ++k) {
        if (orderMinX_[k] >= w.maxX) break;
        const uint32_t xi = order_[k];
        const Entry& x = entries_[xi];
        if (!x.live || xi == watcherIndex) continue;
        if ((w.collider->mask & x.collider->category) == 0) continue;
        // A pair that watches both ways is tested once, by the collider created first.
        if ((x.collider->mask & w.collider->category) != 0 && x.id < w.id) continue;
        if (&x.collider->object() == wObject) continue;
        ++stats_.pairTests;
        if (!Overlap(w, x)) continue;
        bool wFirst = w.id < x.id;
        Contact c;
        c.key = wFirst ? (uint64_t{w.id} << 32) | x.id : (uint64_t{x.id} << 32) | w.id;
        c.a = wFirst ? w.collider : x.collider;
        c.b = wFirst ? x.collider : w.collider;
        size_t found = FindContact(c.key);
        if (found < contacts_.size()) {
            contacts_[found].touching = true;
        } else {
            c.touching = true;
            begins_.push_back(c);
        }
    }
}

size_t ContactSystem::FindContact(uint64_t key) const {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    if (it != contacts_.end() && it->key == key) return static_cast<size_t>(it - contacts_.begin());
    return contacts_.size();
}

void ContactSystem::InsertContact(const Contact& c) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), c.key,
                               [](const Contact& x, uint64_t k) { return x.key < k; });
    contacts_.insert(it, c);
}

void ContactSystem::OnContactPhase() {
    inPhase_ = true;
    stats_ = {};
    Refresh();
    for (Contact& c : contacts_) c.touching = false;
    begins_.clear();
    for (uint32_t w : watchers_) FindOverlaps(w);

    // Collect first, deliver afterwards: handlers may enable, disable, spawn and destroy.
    ends_.clear();
    for (const Contact& c : contacts_)
        if (!c.touching) {
            ends_.push_back(c);
            CountContact(c, -1);
        }
    std::erase_if(contacts_, [](const Contact& c) { return !c.touching; });
    for (const Contact& c : ends_) Deliver(c, false);

    std::sort(begins_.begin(), begins_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
    for (size_t i = 0; i < begins_.size(); ++i) {
        Contact c = begins_[i];
        // An earlier handler of this phase may have switched one of the two off.
        if (!c.a->IsLive() || !c.b->IsLive()) continue;
        InsertContact(c);
        CountContact(c, +1);
        Deliver(c, true);
    }
    begins_.clear();
    EndContactsOfDead();
    if (needsCompact_) Compact();
    inPhase_ = false;
}

void ContactSystem::EndContactsOfDead() {
    // A handler switched off (or destroyed) a collider that is in contact: end those contacts now,
    // one at a time, since each end handler may switch off more.
    for (;;) {
        auto it = std::find_if(contacts_.begin(), contacts_.end(),
                               [](const Contact& c) { return !c.a->IsLive() || !c.b->IsLive(); });
        if (it == contacts_.end()) return;
        Contact c = *it;
        contacts_.erase(it);
        CountContact(c, -1);
        Deliver(c, false);
    }
}

void ContactSystem::Deliver(const Contact& c, bool begin) {
    if (begin) {
        ++stats_.begins;
    } else {
        ++stats_.ends;
    }
    DeliverTo(c.a->object(), *c.b, begin);
    DeliverTo(c.b->object(), *c.a, begin);
}

void ContactSystem::DeliverTo(SceneObject& object, Collider& other, bool begin) {
    if (object.isDestroyed()) return;  // its OnDestroy has run; only the other side hears the end
    // Scripts added by a handler hear only later contacts.
    const size_t n = object.scripts().size();
    for (size_t i = 0; i < n && i < object.scripts().size(); ++i) {
        Script* s = object.scripts()[i].get();
        if (!s->engineState().created || s->engineState().destroyed) continue;
        if (begin) {
            s->OnTriggerBegin(other);
        } else {
            s->OnTriggerEnd(other);
        }
    }
}

void ContactSystem::Compact() {
    // Only entries that can take part in no contact any more: freed, or destroyed (their
    // contacts ended in this phase, since a destroyed collider is never live). Their places leave
    // the sorted order and wait for the next box registered.
    size_t o = 0;
    for (uint32_t idx : order_) {
        Entry& e = entries_[idx];
        bool gone = !e.collider || e.collider->object().isDestroyed();
        if (!gone) {
            order_[o++] = idx;
            continue;
        }
        if (e.collider) e.collider->contactSlot_ = UINT32_MAX;
        e.collider = nullptr;
        e.live = false;
        e.wasLive = false;
        freeSlots_.push_back(idx);
    }
    order_.resize(o);
    // The lowest places are taken first, so that the boxes of a room laid together sit together
    // (the phase works out their parents once); free places at the very end are dropped.
    std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    size_t trailing = 0;
    while (trailing < freeSlots_.size() && freeSlots_[trailing] == entries_.size() - 1 - trailing) ++trailing;
    if (trailing > 0) {
        entries_.resize(entries_.size() - trailing);
        freeSlots_.erase(freeSlots_.begin(), freeSlots_.begin() + static_cast<std::ptrdiff_t>(trailing));
    }
    needsCompact_ = false;
}
