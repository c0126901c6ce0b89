#pragma once

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Script.h"
#include "platform/Vec2.h"
#include "platform/world2d/Material.h"

/// A textured quad in the world drawn with a shared material (texture flip-books use it: every
/// renderer holding the same material shows the same frame).
class MeshRenderer : public Script {
public:
    std::shared_ptr<Material> sharedMaterial = std::make_shared<Material>();
    Color color;
    int sortingOrder = 0;
    Vec2 size{1, 1};  // world units before the object's scale

    ~MeshRenderer() override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Every created, not yet destroyed renderer, in creation order (the renderer draws from
    /// this list and skips those that are not IsActiveAndEnabled()).
    static const std::vector<MeshRenderer*>& All();
};
