/*
 * Forwards two calls without arguments to the shared EventSystemBlocker, which is looked up again
 * on each call.
 */
#include "controls/Blocking.h"

#include <string>

#include "controls/EventSystemBlocker.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace {
// Returns null after logging the object's name when no blocker is registered; both callers then do
// nothing.
EventSystemBlocker* Blocker(const Blocking& self) {
    if (!EventSystemBlocker::instance)
        Log::Error("CONTROLS: Blocking on '" + self.object().name() +
                   "' found no EventSystemBlocker; add one to the scene");
    return EventSystemBlocker::instance;
}
}  // namespace

void Blocking::OffUIInput() {
    if (EventSystemBlocker* b = Blocker(*this)) b->DisableEventSystem();
}

void Blocking::OnUIInput() {
    if (EventSystemBlocker* b = Blocker(*this)) b->ActivateEventSystem();
}
