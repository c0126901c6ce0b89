#include "services/Notification.h"

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/TermTable.h"

Notification::Notification() = default;

Notification::~Notification() {
    if (instance_ == this) instance_ = nullptr;
}

Notification* Notification::instance() {
    if (!instance_) {
        SceneObject* obj = SceneObject::Instantiate(Prefab::Find("Notification"));
        // Spawned inside a scene build, the copy's creation waits for the build's end:
        // register it now so the accessor never returns null.
        if (!instance_ && obj) instance_ = obj->GetScriptInChildren<Notification>();
    }
    return instance_;
}

void Notification::OnCreate() {
    if (instance_ && instance_ != this) {
        duplicate_ = true;
        SceneObject::Destroy(&object());
        return;
    }
    instance_ = this;
    object().SetName("Notification");
    object().DontDestroyOnLoad();
}

void Notification::OnDestroy() {
    LeaveEvents();
    if (instance_ == this) instance_ = nullptr;
}

void Notification::LeaveEvents() {
    // The service may be gone already (it is uninstalled before the last objects are destroyed).
    if (events_ && PushService::Current() == events_) {
        events_->TokenReceived.Leave(tokenListener_);
        events_->MessageReceived.Leave(messageListener_);
    }
    events_ = nullptr;
}

void Notification::OnFirstEnable() {
    if (duplicate_) return;
    PushService* push = PushService::Current();
    if (!push) {
        Log::Error("PUSH: no push service is installed; no topic is subscribed");
        return;
    }
    // The answer comes later; nothing below waits for it.
    push->CheckAndFixDependenciesAsync(Bind(&Notification::OnDependencyStatus));
    events_ = push;
    tokenListener_ = push->TokenReceived.Join(Bind(&Notification::OnTokenReceived));
    messageListener_ = push->MessageReceived.Join(Bind(&Notification::OnMessageReceived));
    if (BoolPrefs::GetBool(PrefsName::firstSubscribe, true)) {
        BoolPrefs::SetBool(PrefsName::firstSubscribe, false);
        Subscribe(Device::Current().SystemLanguage() == "ru" ? "ru" : "en");
    }
}

void Notification::OnDependencyStatus(PushService::DependencyStatus status) {
    if (status != PushService::DependencyStatus::Available)
        Log::Error(TermTable::Format("Could not resolve all Firebase dependencies: {0}",
                                     PushService::StatusName(status)));
}

void Notification::OnTokenReceived(const PushService::TokenReceivedEventArgs& /*token*/) {
    // The token is a credential of this device: that it arrived is all the log may say.
    Log::Info("Received Registration Token: ");
}

void Notification::OnMessageReceived(const PushService::MessageReceivedEventArgs& e) {
    Log::Info("Received a new message from: " + e.message.from);
}

void Notification::ChangeSubscribe(int idLang) {
    if (idLang == 0) {
        Subscribe("ru");
        Unsubscribe("en");
    } else {
        Subscribe("en");
        Unsubscribe("ru");
    }
}

void Notification::Subscribe(const std::string& topic) {
    ServiceLog::Record("push.Subscribe " + topic);
    if (PushService* push = PushService::Current()) push->SubscribeAsync(topic);
}

void Notification::Unsubscribe(const std::string& topic) {
    ServiceLog::Record("push.Unsubscribe " + topic);
    if (PushService* push = PushService::Current()) push->UnsubscribeAsync(topic);
}
