/*
 * Runs the chosen action list from a copy, so an action can change nextAnim without disturbing the
 * loop.
 */
#include "world/AEInvoker.h"

void AEInvoker::PlayNextAnimation(int id) {
    if (id < 0 || id >= static_cast<int>(nextAnim.size())) return;
    ActionList actions = nextAnim[static_cast<size_t>(id)];
    for (auto& action : actions)
        if (action) action();
}
