#include "engine/world2d/ContactSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <numbers>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Collider.h"

namespace {
ContactSystem* gCurrent = nullptr;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Room kept in the list of still boxes for boxes settling one at a time between rooms.
constexpr size_t kStillSlack = 64;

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
    // Room for a busy play scene's changes, so that a frame rarely grows a list.
    const size_t reserve = 64, changes = 256;
    begins_.reserve(reserve);
    ends_.reserve(reserve);
    contacts_.reserve(reserve);
    watchers_.reserve(reserve);
    joining_.reserve(reserve);
    for (auto* list : {&changed_, &working_, &moving_}) list->reserve(changes);
    movingPlaces_.reserve(changes);
    movingMerged_.reserve(changes);
}

ContactSystem::~ContactSystem() {
    // The colliders outlive the module: they forget their places and their objects their counts.
    for (Entry& e : entries_)
        if (e.collider) {
            CountBoxes(e.collider->object(), -1);
            e.collider->contactSlot_ = kNone;
        }
    if (Engine::Exists()) Engine::Get().RemoveModule(this);
    if (gCurrent == this) gCurrent = nullptr;
}

ContactSystem* ContactSystem::Current() {
    return gCurrent;
}

// ---------------------------------------------------------------------------------------------
// Registry and change notes

ContactSystem::Entry* ContactSystem::EntryOf(const Collider& c) {
    uint32_t slot = c.contactSlot_;
    return slot < entries_.size() && entries_[slot].collider == &c ? &entries_[slot] : nullptr;
}

void ContactSystem::CountContact(const Contact& c, int delta) {
    for (const Collider* side : {c.a, c.b})
        if (Entry* e = EntryOf(*side))
            e->contacts = static_cast<uint32_t>(static_cast<int>(e->contacts) + delta);
}

void ContactSystem::CountBoxes(SceneObject& object, int delta) {
    for (SceneObject* o = &object; o; o = o->parent_)
        o->contactBoxes_ = static_cast<uint32_t>(static_cast<int64_t>(o->contactBoxes_) + delta);
}

void ContactSystem::Queue(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.queued) return;
    e.queued = true;
    changed_.push_back(slot);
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
    CountBoxes(collider.object(), +1);
    Queue(slot);
}

void ContactSystem::Unregister(Collider& collider) {
    // Normally a collider leaves after its contacts have ended (its object was destroyed a phase
    // ago); tearing down the engine frees objects without a phase, so drop its contacts silently.
    assert(!inPhase_ && "A collider was freed during the contact phase; objects are freed only after it.");
    Entry* e = EntryOf(collider);
    if (!e) return;
    const uint32_t slot = collider.contactSlot_;
    auto names = [&collider](const Contact& c) { return c.a == &collider || c.b == &collider; };
    if (e->contacts > 0)
        std::erase_if(contacts_, [&](const Contact& c) {
            if (!names(c)) return false;
            CountContact(c, -1);
            return true;
        });
    if (!begins_.empty()) std::erase_if(begins_, names);
    LeaveStill(*e);
    if (e->watching) std::erase(watchers_, slot);
    CountBoxes(collider.object(), -1);
    // The lists that still name the place (the queue, the moving boxes) skip it: its collider is
    // gone, or the box that takes the place next starts with none of their flags.
    e->collider = nullptr;
    e->live = false;
    e->watching = false;
    collider.contactSlot_ = kNone;
    freeSlots_.push_back(slot);
}

void ContactSystem::MarkChanged(const Collider& collider) {
    if (EntryOf(collider)) Queue(collider.contactSlot_);
}

void ContactSystem::MarkSubtreeChanged(SceneObject& object) {
    // Once per object and phase: every box on and below it is queued already, and a box laid
    // below it later in the same frame is queued when it registers.
    if (object.contactEpoch_ == SceneObject::contactClock_) return;
    object.contactEpoch_ = SceneObject::contactClock_;
    MarkOwnBoxes(object);
    for (const auto& child : object.children_)
        if (child->contactBoxes_ != 0) MarkSubtreeChanged(*child);
}

void ContactSystem::MarkOwnBoxes(SceneObject& object) {
    if (object.contactBoxes_ == 0) return;
    for (const auto& s : object.scripts_)
        if (s->contactBox_) MarkChanged(static_cast<const Collider&>(*s));
}

// Each object whose activity changes, or that is destroyed, is told on its own: only its own boxes.
void ContactSystem::OnObjectActivated(SceneObject& object) {
    MarkOwnBoxes(object);
}

void ContactSystem::OnObjectDeactivated(SceneObject& object) {
    MarkOwnBoxes(object);
}

void ContactSystem::OnObjectDestroyed(SceneObject& object) {
    MarkOwnBoxes(object);
}

void ContactSystem::OnDestroyRequested(SceneObject& object) {
    // Only the object itself is marked; its children go with it and are no longer live either.
    if (object.contactBoxes_ != 0) MarkSubtreeChanged(object);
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
    Vec3 wc{c.offset_.x, c.offset_.y, 0};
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
    float hx = std::fabs(c.size_.x * s.x) * 0.5f;
    float hy = std::fabs(c.size_.y * s.y) * 0.5f;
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
    // Written so that a box with a NaN bound meets nothing.
    if (!(a.maxX > b.minX) || !(b.maxX > a.minX) || !(a.maxY > b.minY) || !(b.maxY > a.minY)) return false;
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
    // Moves and switches from here on (the handlers of this phase, the next frame) are noted for
    // the next phase.
    ++SceneObject::contactClock_;
    working_.swap(changed_);
    changed_.clear();
    size_t kept = 0;
    for (uint32_t slot : working_) {
        Entry& e = entries_[slot];
        if (!e.collider || !e.queued) continue;  // freed since, or queued twice
        e.queued = false;
        WorkOut(slot);
        working_[kept++] = slot;
    }
    working_.resize(kept);
    Settle();
}

void ContactSystem::WorkOut(uint32_t slot) {
    Entry& e = entries_[slot];
    const Collider& c = *e.collider;
    e.changed = true;
    LeaveStill(e);
    const bool live = c.IsLive();
    const bool watches = live && c.mask_ != 0;
    if (watches != e.watching) {
        e.watching = watches;
        if (watches)
            watchers_.push_back(slot);
        else
            std::erase(watchers_, slot);
    }
    if (!live) {
        e.live = false;
        e.wasLive = false;
        return;
    }
    // A sweep starts where the box was in the last phase it took part in.
    Vec2 last = e.centre;
    UpdateShape(e);
    e.from = c.swept && e.wasLive ? last : e.centre;
    UpdateBounds(e);
    e.live = true;
    e.wasLive = true;
    // A box swept over a move is looked at again next phase, which shrinks it back to the box.
    if (e.from != e.centre) Queue(slot);
}

void ContactSystem::LeaveStill(Entry& e) {
    if (!e.still) return;
    e.still = false;
    const uint32_t slot = static_cast<uint32_t>(&e - entries_.data());
    auto it = std::lower_bound(still_.begin(), still_.end(), e.stillKey,
                               [](const Place& p, float k) { return p.minX < k; });
    for (; it != still_.end() && it->minX == e.stillKey; ++it)
        if (it->slot == slot) {
            it->slot = kNone;
            ++stillHoles_;
            break;
        }
    if (stillHoles_ > 32 && stillHoles_ * 4 > still_.size()) SweepStill();
}

void ContactSystem::SweepStill() {
    size_t kept = 0;
    stillWidth_ = 0;
    for (const Place& p : still_) {
        if (p.slot == kNone) continue;
        const Entry& e = entries_[p.slot];
        stillWidth_ = std::max(stillWidth_, e.maxX - e.minX);
        still_[kept++] = p;
    }
    still_.resize(kept);
    stillHoles_ = 0;
}

void ContactSystem::Settle() {
    // Boxes that moved last phase and not in this one join the still list; the ones that changed
    // again keep their place in the moving list, which stays nearly sorted from phase to phase.
    joining_.clear();
    size_t kept = 0;
    for (uint32_t slot : moving_) {
        Entry& e = entries_[slot];
        if (!e.collider || !e.moving) continue;  // freed since, or a new box in a freed place
        // A box with a NaN bound has no place along x: it stays with the moving boxes (and meets
        // nothing).
        if ((e.changed || std::isnan(e.minX)) && e.live) {
            moving_[kept++] = slot;
            continue;
        }
        e.moving = false;
        if (e.live) joining_.push_back({e.minX, slot});
    }
    moving_.resize(kept);
    const size_t carried = kept;
    for (uint32_t slot : working_) {
        Entry& e = entries_[slot];
        if (!e.live || e.moving) continue;
        e.moving = true;
        moving_.push_back(slot);
    }
    if (!joining_.empty()) {
        auto byKey = [](const Place& a, const Place& b) { return a.minX < b.minX; };
        std::sort(joining_.begin(), joining_.end(), byKey);
        if (joining_.size() <= 8) {
            for (const Place& p : joining_) {
                auto at = std::upper_bound(still_.begin(), still_.end(), p, byKey);
                still_.insert(at, p);
            }
        } else {
            // A room's worth: one merge, which also drops the marks of boxes gone. The list keeps
            // room for the boxes that settle one by one later (a mover stopping, a dropped shot),
            // so that those frames do not grow it.
            merged_.clear();
            const size_t need = still_.size() + joining_.size() + kStillSlack;
            if (merged_.capacity() < need) merged_.reserve(std::max(need, 2 * merged_.capacity()));
            size_t a = 0, b = 0;
            while (a < still_.size() || b < joining_.size()) {
                if (a < still_.size() && still_[a].slot == kNone) {
                    ++a;
                    continue;
                }
                if (b == joining_.size() || (a < still_.size() && !(joining_[b].minX < still_[a].minX)))
                    merged_.push_back(still_[a++]);
                else
                    merged_.push_back(joining_[b++]);
            }
            still_.swap(merged_);
            stillHoles_ = 0;
        }
        for (const Place& p : joining_) {
            Entry& e = entries_[p.slot];
            e.still = true;
            e.stillKey = p.minX;
            stillWidth_ = std::max(stillWidth_, e.maxX - e.minX);
        }
    }
    SortMoving(carried);
}

void ContactSystem::SortMoving(size_t carried) {
    // The boxes carried over from the last phase are in last phase's order and barely moved: an
    // insertion sort, close to one pass. The ones that started moving (a room just laid, movers
    // setting off together) are sorted on their own and merged in. A NaN key goes last.
    auto before = [](const Place& a, const Place& b) {
        return !std::isnan(a.minX) && (std::isnan(b.minX) || a.minX < b.minX);
    };
    const size_t n = moving_.size();
    movingPlaces_.resize(n);
    movingWidth_ = 0;
    for (size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[moving_[i]];
        movingPlaces_[i] = {e.minX, moving_[i]};
        if (!std::isnan(e.minX)) movingWidth_ = std::max(movingWidth_, e.maxX - e.minX);
    }
    for (size_t i = 1; i < carried; ++i) {
        Place p = movingPlaces_[i];
        size_t j = i;
        while (j > 0 && before(p, movingPlaces_[j - 1])) {
            movingPlaces_[j] = movingPlaces_[j - 1];
            --j;
        }
        movingPlaces_[j] = p;
    }
    if (carried < n) {
        const auto mid = movingPlaces_.begin() + static_cast<std::ptrdiff_t>(carried);
        std::sort(mid, movingPlaces_.end(), before);
        movingMerged_.clear();
        std::merge(movingPlaces_.begin(), mid, mid, movingPlaces_.end(), std::back_inserter(movingMerged_),
                   before);
        movingPlaces_.swap(movingMerged_);
    }
    for (size_t i = 0; i < n; ++i) moving_[i] = movingPlaces_[i].slot;
}

void ContactSystem::FindOverlaps(uint32_t watcherIndex) {
    // A watcher that changed meets every box; one that did not meets only the boxes that did.
    const Entry& w = entries_[watcherIndex];
    auto start = [&w](const std::vector<Place>& places, float width) {
        return static_cast<size_t>(std::lower_bound(places.begin(), places.end(), w.minX - width,
                                                    [](const Place& p, float k) { return p.minX < k; }) -
                                   places.begin());
    };
    if (w.changed) ScanPlaces(w, watcherIndex, still_, start(still_, stillWidth_));
    ScanPlaces(w, watcherIndex, movingPlaces_, start(movingPlaces_, movingWidth_));
}

void ContactSystem::ScanPlaces(const Entry& w, uint32_t watcherIndex, const std::vector<Place>& places,
                               size_t k) {
    const SceneObject* wObject = &w.collider->object();
    const uint32_t wMask = w.collider->mask_, wCategory = w.collider->category_;
    for (const size_t n = places.size(); k < n; ++k) {
        if (places[k].minX >= w.maxX) break;
        const uint32_t xi = places[k].slot;
        if (xi == kNone || xi == watcherIndex) continue;
        const Entry& x = entries_[xi];
        if (!x.live) continue;
        if ((wMask & x.collider->category_) == 0) continue;
        // A pair that watches both ways is tested once, by the collider created first.
        if ((x.collider->mask_ & wCategory) != 0 && x.id < w.id) continue;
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
    // A contact between two boxes that did not change stands as it is; the others are tested again.
    for (Contact& c : contacts_) {
        const Entry* a = EntryOf(*c.a);
        const Entry* b = EntryOf(*c.b);
        c.touching = a && b && !a->changed && !b->changed;
    }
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
    for (uint32_t slot : working_) entries_[slot].changed = false;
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
