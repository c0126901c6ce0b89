/*
 * Turns small definitions into scripts on a scene object. The Add helpers each attach a script,
 * fill it from the definition and return it, so the caller can adjust it or pass it on: the
 * renderer from AddSprite can serve as the target of AddLoop.
 */
#include "scenes/SceneParts.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world2d/AnimationClip.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "world/LayerInstaller.h"

SpriteRenderer* SceneParts::AddSprite(SceneObject* o, const SpriteDef& def) {
    auto* sr = o->AddScript<SpriteRenderer>();
    sr->sprite = def.sprite;
    sr->size = def.size;
    sr->sortingOrder = def.sortingOrder;
    // The installer works on the renderer just made, so it comes after it; with byLayer false no
    // installer is added.
    if (def.byLayer) o->AddScript<LayerInstaller>()->spriteRenderer = sr;
    return sr;
}

Collider* SceneParts::AddBox(SceneObject* o, const BoxDef& def) {
    auto* box = o->AddScript<Collider>();
    box->SetSize(def.size);
    box->SetCategory(def.category);
    box->SetMask(def.mask);
    return box;
}

// The target is passed in rather than looked up, so the animator may sit on another object than
// its sprite.
Animator* SceneParts::AddLoop(SceneObject* o, SpriteRenderer* target, const LoopDef& def) {
    auto* anim = o->AddScript<Animator>();
    anim->target = target;
    AnimationClip clip;
    clip.name = def.name;
    clip.frames = def.frames;
    clip.fps = def.fps;
    clip.loop = true;
    anim->clips.push_back(std::move(clip));
    return anim;
}

Image* SceneParts::AddImage(SceneObject* o, const ImageDef& def) {
    auto* img = o->AddScript<Image>();
    img->sprite = def.sprite;
    img->color = def.color;
    return img;
}

SceneObject* SceneParts::MakeRect(SceneObject* parent, const std::string& name, const RectDef& def) {
    return RectTransform::CreateAnchored(name, parent, def.anchor, def.offset, def.size);
}

// Numbering starts at 0, so a count of 3 ends with the suffix 2; zero or less gives an empty list.
std::vector<std::string> SceneParts::Frames(const std::string& stem, int count) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) frames.push_back(stem + std::to_string(i));
    return frames;
}
