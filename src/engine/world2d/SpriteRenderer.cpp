#include "platform/world2d/SpriteRenderer.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace {
// Renderers in creation order. A renderer that leaves only clears its slot (O(1)); the holes are
// squeezed out in one pass when they reach half the list, or before the list is read, so that
// laying and freeing a room of N sprites costs O(N), not O(N²).
struct Registry {
    std::vector<SpriteRenderer*> all;
    size_t holes = 0;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
uint64_t gNextCreation = 0;
}  // namespace

void SpriteRenderer::Compact() {
    Registry& r = TheRegistry();
    if (r.holes == 0) return;
    size_t kept = 0;
    for (SpriteRenderer* s : r.all)
        if (s) {
            s->slot_ = kept;
            r.all[kept++] = s;
        }
    r.all.resize(kept);
    r.holes = 0;
}

void SpriteRenderer::Leave() {
    Registry& r = TheRegistry();
    if (slot_ >= r.all.size() || r.all[slot_] != this) return;
    r.all[slot_] = nullptr;
    slot_ = kNoSlot;
    if (++r.holes * 2 > r.all.size()) Compact();
}

SpriteRenderer::~SpriteRenderer() {
    Leave();
}

void SpriteRenderer::OnCreate() {
    creation_ = gNextCreation++;
    Registry& r = TheRegistry();
    slot_ = r.all.size();
    r.all.push_back(this);
}

void SpriteRenderer::OnDestroy() {
    Leave();
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    Compact();
    return TheRegistry().all;
}

void SpriteRenderer::DrawOrder(std::vector<const SpriteRenderer*>& out) {
    out.clear();
    for (const SpriteRenderer* s : All())
        if (s->IsActiveAndEnabled() && !s->sprite.empty() && s->color.a > 0) out.push_back(s);
    // std::sort with the creation rank as the tie-break: stable_sort may allocate a buffer.
    std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creation_ < b->creation_;
    });
}
