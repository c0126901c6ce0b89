/*
 * Keeps at most one of its toggles on by switching off the others when one turns on. Toggles
 * register themselves, and both sides clear the link when they go.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

ToggleGroup::~ToggleGroup() {
    ReleaseAll();
}

void ToggleGroup::Register(Toggle* t) {
    if (t && std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // A listener may switch toggles itself: walk a copy.
    auto members = toggles_;
    for (Toggle* other : members) {
        if (other == t || !other->isOn()) continue;
        if (notify) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::OnDestroy() {
    ReleaseAll();
}

void ToggleGroup::ReleaseAll() {
    // Each toggle's link back is cleared so that it does not later try to unregister from a group
    // that is gone.
    auto members = std::move(toggles_);
    toggles_.clear();
    for (Toggle* t : members) t->group = nullptr;
}
