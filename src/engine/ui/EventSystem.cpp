/*
 * Tracks the live event systems in creation order. The newest is the current one, and when it goes
 * the one before it takes over.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

namespace {
std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> all;
    return all;
}
}  // namespace

EventSystem* EventSystem::current() {
    return Registry().empty() ? nullptr : Registry().back();
}

bool EventSystem::Delivering() {
    EventSystem* es = current();
    return es && es->IsActiveAndEnabled();
}

void EventSystem::OnCreate() {
    Registry().push_back(this);
}

void EventSystem::OnDestroy() {
    std::erase(Registry(), this);
}

EventSystem::~EventSystem() {
    std::erase(Registry(), this);
}
