#include "platform/world2d/SpriteRenderer.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> all;
    return all;
}
uint64_t gNextCreation = 0;
}  // namespace

SpriteRenderer::~SpriteRenderer() {
    std::erase(Registry(), this);
}

void SpriteRenderer::OnCreate() {
    creation_ = gNextCreation++;
    Registry().push_back(this);
}

void SpriteRenderer::OnDestroy() {
    std::erase(Registry(), this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

void SpriteRenderer::DrawOrder(std::vector<const SpriteRenderer*>& out) {
    out.clear();
    for (const SpriteRenderer* s : Registry())
        if (s->IsActiveAndEnabled() && !s->sprite.empty() && s->color.a > 0) out.push_back(s);
    // std::sort with the creation rank as the tie-break: stable_sort may allocate a buffer.
    std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creation_ < b->creation_;
    });
}
