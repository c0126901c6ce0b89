#include "platform/world2d/Collider.h"

#include "engine/world2d/ContactSystem.h"
#include "platform/SceneObject.h"

Collider::Collider() {
    contactBox_ = true;  // its enabled flag and its object's moves concern the contact module
}

Collider::~Collider() {
    if (ContactSystem* cs = ContactSystem::Current()) cs->Unregister(*this);
}

bool Collider::IsLive() const {
    const auto& st = engineState();
    if (!enabled() || !st.created || st.destroyed || !object().activeInHierarchy()) return false;
    // Destroy() marks only the object it was called on; its children go with it at frame end.
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (o->destroyRequested()) return false;
    return true;
}

void Collider::OnCreate() {
    if (ContactSystem* cs = ContactSystem::Current()) cs->Register(*this);
}

// Contacts of a destroyed collider end in the next contact phase (it is no longer live); the
// contact module forgets it after that, or when its memory is freed.
void Collider::OnDestroy() {}

void Collider::Changed() {
    if (ContactSystem* cs = ContactSystem::Current()) cs->MarkChanged(*this);
}

void Collider::SetSize(Vec2 size) {
    Assign(size_, size);
}

void Collider::SetOffset(Vec2 offset) {
    Assign(offset_, offset);
}

void Collider::SetCategory(uint32_t category) {
    Assign(category_, category);
}

void Collider::SetMask(uint32_t mask) {
    Assign(mask_, mask);
}
