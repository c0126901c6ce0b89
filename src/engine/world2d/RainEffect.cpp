/*
 * Lists the created rain effects in creation order; the destructor erases again, covering an
 * object destroyed without OnDestroy, and is otherwise a no-op.
 */
#include "platform/world2d/RainEffect.h"

#include <algorithm>

namespace {
std::vector<RainEffect*>& Registry() {
    static std::vector<RainEffect*> all;
    return all;
}
}  // namespace

RainEffect::~RainEffect() {
    std::erase(Registry(), this);
}

void RainEffect::OnCreate() {
    Registry().push_back(this);
}

void RainEffect::OnDestroy() {
    std::erase(Registry(), this);
}

const std::vector<RainEffect*>& RainEffect::All() {
    return Registry();
}
