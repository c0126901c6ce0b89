#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec2.h"

class Animator;
class Collider;
class Image;
class SceneObject;
class SpriteRenderer;

/// A sprite of the world.
struct SpriteDef {
    std::string sprite;  // "world/crate"
    Vec2 size;           // world units
    int sortingOrder = 0;
    bool byLayer = true;  // sorted with the character's flight layer (LayerInstaller)
};

/// A collision box.
struct BoxDef {
    Vec2 size;
    uint32_t category = 0;  // Collider::Hazard, Pickup...
    uint32_t mask = 0;      // 0: the category's usual partners
};

/// A looping frame animation of a sprite.
struct LoopDef {
    std::string name = "Fly";
    std::vector<std::string> frames;
    float fps = 8;
};

/// A UI image.
struct ImageDef {
    std::string sprite;  // "ui/panel"
    Color color = Color::White();
};

/// A UI rectangle placed on its parent: anchor and pivot at `anchor` (0..1 of the parent), moved
/// by `offset` canvas units.
struct RectDef {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size;
};

/// The pieces the scene and template builders put on an object, each from a small definition
/// (`SceneParts::AddSprite(o, {.sprite = "world/crate", .size = {1, 1}})`).
class SceneParts {
public:
    static SpriteRenderer* AddSprite(SceneObject* o, const SpriteDef& def);
    static Collider* AddBox(SceneObject* o, const BoxDef& def);
    static Animator* AddLoop(SceneObject* o, SpriteRenderer* target, const LoopDef& def);
    static Image* AddImage(SceneObject* o, const ImageDef& def);
    static SceneObject* MakeRect(SceneObject* parent, const std::string& name, const RectDef& def);
    /// "world/mine0", "world/mine1", ... for `count` frames.
    static std::vector<std::string> Frames(const std::string& stem, int count);
};
