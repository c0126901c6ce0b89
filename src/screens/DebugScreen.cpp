/*
 * Keeps one on-screen log per app through SingleInstance: OnCreate claims the slot, and both
 * OnDestroy and the destructor give it back.
 */
#include "screens/DebugScreen.h"

#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "platform/SingleInstance.h"
#include "platform/ui/Text.h"

DebugScreen* DebugScreen::instance() {
    return SingleInstance<DebugScreen>::Get("Debug");
}

bool DebugScreen::Exists() {
    return SingleInstance<DebugScreen>::Peek() != nullptr;
}

void DebugScreen::OnCreate() {
    // A copy that fails to claim the slot leaves before the rename.
    if (!SingleInstance<DebugScreen>::Claim(*this)) return;
    object().SetName("Debug");
}

void DebugScreen::Log(const std::string& info) {
    if (log) log->SetText(log->text + info + "\n");
}

void DebugScreen::OnDestroy() {
    SingleInstance<DebugScreen>::Release(*this);
}

DebugScreen::~DebugScreen() {
    SingleInstance<DebugScreen>::Release(*this);
}
