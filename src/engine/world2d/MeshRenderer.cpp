/*
 * Keeps one list of created mesh renderers in creation order; OnDestroy and the destructor both
 * erase, which does nothing when the entry is gone.
 */
#include "platform/world2d/MeshRenderer.h"

#include <algorithm>

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
    std::erase(Registry(), this);
}

void MeshRenderer::OnCreate() {
    Registry().push_back(this);
}

void MeshRenderer::OnDestroy() {
    std::erase(Registry(), this);
}

const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry();
}
