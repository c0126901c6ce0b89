/*
 * Applies queued raw input once per input phase, updating the touches and keys that Input reads
 * and sending pointer events to UI handlers. OnInputPhase() first ages the previous frame's state
 * in BeginFrame(), then passes each event to Apply(), which updates the touch before it routes the
 * pointer. A press fixes its element and handlers when the finger goes down; later moves and the
 * release go to them wherever the finger is. Handlers may destroy elements or clear presses, so
 * deliveries use copies and recheck the element's token before each call.
 */
#include "engine/input/UiInputModule.h"

#include <algorithm>

#include "engine/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<UiInputModule*>& Modules() {
    static std::vector<UiInputModule*> modules;
    return modules;
}

struct HandlerRef {
    PointerHandler* handler = nullptr;
    Script* script = nullptr;
};

// Disabled scripts are passed over, so an element whose handlers are all disabled does not take a
// press.
HandlerRef FindHandler(const SceneObject& o) {
    for (auto& s : o.scripts()) {
        if (!s->enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(s.get())) return {h, s.get()};
    }
    return {};
}

// A template because the module's Target is a private type that this free function cannot name.
// The braces below fill script first and handler second, the reverse of HandlerRef.
template <typename Target>
std::vector<Target> AllHandlers(const SceneObject& o) {
    std::vector<Target> all;
    for (auto& s : o.scripts()) {
        if (!s->enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(s.get())) all.push_back({s.get(), h});
    }
    return all;
}

bool BlocksRaycast(const SceneObject& o) {
    for (auto& s : o.scripts())
        if (auto* g = dynamic_cast<Graphic*>(s.get()); g && g->enabled() && g->raycastTarget) return true;
    return false;
}
}  // namespace

UiInputModule::UiInputModule() {
    Modules().push_back(this);
}

UiInputModule::~UiInputModule() {
    std::erase(Modules(), this);
    // The engine may already be gone when the module is destroyed.
    if (Engine::Exists()) Engine::Get().RemoveModule(this);
}

UiInputModule* UiInputModule::Current() {
    return Modules().empty() ? nullptr : Modules().back();
}

void UiInputModule::Push(const InputEvent& event) {
    queue_.push_back(event);
}

UiInputModule::Hit UiInputModule::Raycast(Vec2 screenPoint) const {
    std::vector<SceneObject*> order;
    Canvas::CollectDrawOrder(order);
    // Walked from the back, so the element drawn last, which is on top, is tried first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        auto* rt = o->GetScript<RectTransform>();
        if (!rt || !rt->enabled() || !rt->ScreenRect().Contains(screenPoint)) continue;
        if (HandlerRef h = FindHandler(*o); h.handler) return {o, h.handler, h.script};
        // An element that neither handles pointers nor blocks them lets the search go on to what
        // is drawn under it.
        if (!BlocksRaycast(*o)) continue;
        // A label or icon on a button: the event goes to the nearest ancestor that takes it.
        // Either way nothing drawn under this graphic gets it.
        for (SceneObject* a = o->parent(); a; a = a->parent())
            if (HandlerRef h = FindHandler(*a); h.handler) return {a, h.handler, h.script};
        return {};
    }
    return {};
}

void UiInputModule::OnInputPhase() {
    BeginFrame();
    // Switching the UI input off ends every press, even one whose finger has not moved since.
    if (!EventSystem::Delivering()) presses_.clear();
    // A handler may push events of its own (a test helper, a replay): those wait for the next frame.
    // Two buffers that swap keep their capacity, so a frame with input allocates nothing.
    applying_.clear();
    applying_.swap(queue_);
    for (const InputEvent& e : applying_) {
        if (onApply) onApply(e);
        Apply(e);
    }
}

void UiInputModule::OnSceneLoaded() {
    // Presses hold raw pointers to objects of the scene being replaced. The touches stay: a finger
    // still down remains visible to Input but drags nothing until it goes down again.
    presses_.clear();
}

void UiInputModule::BeginFrame() {
    // A lifted touch stays in the list for the rest of the frame it ended in, so that Input can
    // report it, and leaves here.
    std::erase_if(touches_, [](const Input::Touch& t) { return t.phase == Input::TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = Input::TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // When multi-touch has been switched off, the oldest touch stays. The others lose their press
    // and are ignored until they lift.
    if (!Input::multiTouchEnabled())
        while (touches_.size() > 1) {
            int finger = touches_.back().fingerId;
            ignoredFingers_.push_back(finger);
            DropPress(finger);
            touches_.pop_back();
        }
    // keyDown_ lasts one frame; keyHeld_ lasts until the key goes up.
    keyDown_[0] = keyDown_[1] = false;
}

bool UiInputModule::Ignored(int finger) const {
    return std::find(ignoredFingers_.begin(), ignoredFingers_.end(), finger) != ignoredFingers_.end();
}

Input::Touch* UiInputModule::FindTouch(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void UiInputModule::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::FingerDown: {
            if (Ignored(e.fingerId)) return;
            Input::Touch* t = FindTouch(e.fingerId);
            if (t && t->phase != Input::TouchPhase::Ended) return;  // a second down without an up
            // The finger lifted and came down again within one frame. Its ended touch makes way,
            // so an id appears at most once in the list.
            if (t) std::erase_if(touches_, [&](const Input::Touch& x) { return x.fingerId == e.fingerId; });
            // Ended touches do not count, so with multi-touch off a second finger may go down in
            // the same frame in which the first one lifted.
            bool othersDown = std::any_of(touches_.begin(), touches_.end(), [](const Input::Touch& x) {
                return x.phase != Input::TouchPhase::Ended;
            });
            if (!Input::multiTouchEnabled() && othersDown) {
                ignoredFingers_.push_back(e.fingerId);
                return;
            }
            // Added before the routing, so a handler that asks Input already finds this touch.
            touches_.push_back({e.fingerId, e.position, {}, Input::TouchPhase::Began});
            PointerDown(e.fingerId, e.position);
            return;
        }
        case InputEvent::Type::FingerMove: {
            Input::Touch* t = FindTouch(e.fingerId);
            if (Ignored(e.fingerId) || !t || t->phase == Input::TouchPhase::Ended) return;
            // Deltas add up over the frame: moves from x 10 to 14 and then to 19 give 9.
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            // A finger that goes down and moves in one frame stays Began; otherwise its start
            // would be lost to whoever polls the phase.
            if (t->phase != Input::TouchPhase::Began) t->phase = Input::TouchPhase::Moved;
            PointerMove(e.fingerId, e.position);
            return;
        }
        case InputEvent::Type::FingerUp: {
            if (Ignored(e.fingerId)) {
                // The lift ends the ignoring, so the finger's next down counts as usual.
                std::erase(ignoredFingers_, e.fingerId);
                return;
            }
            Input::Touch* t = FindTouch(e.fingerId);
            if (!t || t->phase == Input::TouchPhase::Ended) return;
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            t->position = e.position;
            t->phase = Input::TouchPhase::Ended;
            PointerUp(e.fingerId, e.position);
            return;
        }
        case InputEvent::Type::KeyDown:
            // A repeated down of a held key is not a new press.
            if (!keyHeld_[Index(e.key)]) keyDown_[Index(e.key)] = true;
            keyHeld_[Index(e.key)] = true;
            return;
        case InputEvent::Type::KeyUp:
            // keyDown_ stays set, so a key pressed and released within one frame still reads as
            // held for that frame.
            keyHeld_[Index(e.key)] = false;
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// Pointer routing

UiInputModule::Press* UiInputModule::FindPress(int finger) {
    for (auto& p : presses_)
        if (p.fingerId == finger) return &p;
    return nullptr;
}

void UiInputModule::DropPress(int finger) {
    std::erase_if(presses_, [finger](const Press& p) { return p.fingerId == finger; });
}

bool UiInputModule::StillThere(const Press& press) {
    auto alive = press.alive.lock();
    // The token is tested first because press.object is a raw pointer that may only be followed
    // while the element lives.
    if (!alive || !*alive || !press.object->activeInHierarchy()) return false;
    for (const Target& t : press.targets)
        if (t.script->enabled()) return true;
    return false;
}

template <typename Fn>
void UiInputModule::DeliverToAll(const std::vector<Target>& targets, const std::weak_ptr<bool>& element,
                                 Fn deliver) {
    // A handler may deactivate the element (a button closing its window): the element's other
    // handlers still hear this event, as they would have if they came first. Destroying the
    // element ends the delivery.
    for (const Target& t : targets) {
        // Tested again for each target, since the handler just called may have destroyed the
        // element. The lock keeps the flag alive, not the element.
        auto alive = element.lock();
        if (!alive || !*alive) return;
        if (t.script->enabled()) deliver(*t.handler);
    }
}

PointerEventData UiInputModule::EventFor(const Press& press, Vec2 position, Vec2 delta) {
    PointerEventData e;
    e.pointerId = press.fingerId;
    e.position = position;
    e.delta = delta;
    e.pressPosition = press.pressPosition;
    return e;
}

void UiInputModule::PointerDown(int finger, Vec2 p) {
    // A press left over from an earlier down is removed, so a finger has at most one.
    DropPress(finger);
    if (!EventSystem::Delivering()) return;
    Hit hit = Raycast(p);
    if (!hit.handler) return;
    Press press{finger, hit.object, AllHandlers<Target>(*hit.object), hit.object->aliveToken(), p, p};
    // The list gets a copy and the delivery below uses the local one, because a handler may clear
    // presses_.
    presses_.push_back(press);
    PointerEventData e = EventFor(press, p, {});
    DeliverToAll(press.targets, press.alive, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiInputModule::PointerMove(int finger, Vec2 p) {
    Press* found = FindPress(finger);
    if (!found) return;
    if (!EventSystem::Delivering() || !StillThere(*found)) {
        DropPress(finger);
        return;
    }
    // Measured from the last position handled for this press: a press at (10, 10) moved to (13,
    // 10) drags by (3, 0). A move to the same place sends nothing.
    Vec2 delta = p - found->lastPosition;
    if (delta == Vec2{}) return;
    found->lastPosition = p;
    // A handler may end presses (a scene load clears them): deliver from copies. The copy of the
    // targets reuses its capacity, so a drag allocates nothing.
    dragTargets_.assign(found->targets.begin(), found->targets.end());
    std::weak_ptr<bool> element = found->alive;
    PointerEventData e = EventFor(*found, p, delta);
    DeliverToAll(dragTargets_, element, [&](PointerHandler& h) { h.OnDrag(e); });
}

void UiInputModule::PointerUp(int finger, Vec2 p) {
    Press* found = FindPress(finger);
    if (!found) return;
    // Copied and removed before any handler runs, so the press is over even if the release is not
    // delivered.
    Press press = *found;
    DropPress(finger);
    if (!EventSystem::Delivering() || !StillThere(press)) return;
    PointerEventData up = EventFor(press, p, p - press.lastPosition);
    DeliverToAll(press.targets, press.alive, [&](PointerHandler& h) { h.OnPointerUp(up); });
    // The release handlers may have destroyed or disabled the element or switched the UI input
    // off, and then there is no click.
    if (!EventSystem::Delivering() || !StillThere(press)) return;
    // The click needs the same element to be topmost under the lifting point; a finger that slid
    // off gets only the release.
    if (Raycast(p).object != press.object) return;
    PointerEventData click = EventFor(press, p, {});
    DeliverToAll(press.targets, press.alive, [&](PointerHandler& h) { h.OnPointerClick(click); });
}
