#include "screens/DebugScreen.h"

#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

DebugScreen* DebugScreen::instance() {
    if (!instance_) {
        Prefab prefab = Prefab::Find("Debug");
        SceneObject* obj = SceneObject::Instantiate(prefab);
        // Spawned inside a scene build the copy's creation waits for the build's end:
        // register it now so the accessor never returns null.
        if (!instance_ && obj) instance_ = obj->GetScriptInChildren<DebugScreen>();
    }
    return instance_;
}

void DebugScreen::OnCreate() {
    if (instance_ && instance_ != this) {
        SceneObject::Destroy(&object());
        return;
    }
    instance_ = this;
    object().SetName("Debug");
    object().DontDestroyOnLoad();
}

void DebugScreen::Log(const std::string& info) {
    if (log) log->SetText(log->text + info + "\n");
}

void DebugScreen::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

DebugScreen::~DebugScreen() {
    if (instance_ == this) instance_ = nullptr;
}
