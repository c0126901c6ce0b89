/*
 * Joins one object to the push service's events and moves its topic subscription between "ru" and
 * "en". OnCreate claims the single instance; OnFirstEnable then starts the dependency check, joins
 * the token and message events and may make the first subscription. The joined service and the two
 * listener numbers are remembered so that LeaveEvents can undo those same joins at destruction.
 * ChangeSubscribe does not depend on the events and looks the service up anew.
 */
#include "services/Notification.h"

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/SingleInstance.h"
#include "platform/TermTable.h"

Notification::Notification() = default;

Notification::~Notification() {
    SingleInstance<Notification>::Release(*this);
}

Notification* Notification::instance() {
    return SingleInstance<Notification>::Get("Notification");
}

void Notification::OnCreate() {
    if (!SingleInstance<Notification>::Claim(*this)) {
        // A copy that lost the claim joins no events, so its LeaveEvents has nothing to undo.
        duplicate_ = true;
        return;
    }
    object().SetName("Notification");
}

void Notification::OnDestroy() {
    LeaveEvents();
    SingleInstance<Notification>::Release(*this);
}

void Notification::LeaveEvents() {
    // The service may be gone already (it is uninstalled before the last objects are destroyed).
    if (events_ && PushService::Current() == events_) {
        events_->TokenReceived.Leave(tokenListener_);
        events_->MessageReceived.Leave(messageListener_);
    }
    // With the pointer cleared, a repeated call does nothing.
    events_ = nullptr;
}

void Notification::OnFirstEnable() {
    if (duplicate_) return;
    PushService* push = PushService::Current();
    if (!push) {
        Log::Error("PUSH: no push service is installed; no topic is subscribed");
        // Returning before firstSubscribe is touched leaves the first subscription to a later
        // launch that does have a service.
        return;
    }
    // The answer comes later; nothing below waits for it.
    push->CheckAndFixDependenciesAsync(Bind(&Notification::OnDependencyStatus));
    events_ = push;
    tokenListener_ = push->TokenReceived.Join(Bind(&Notification::OnTokenReceived));
    messageListener_ = push->MessageReceived.Join(Bind(&Notification::OnMessageReceived));
    if (BoolPrefs::GetBool(PrefsName::firstSubscribe, true)) {
        // Cleared before subscribing and not set again here, so later launches leave the topic
        // chosen in the settings alone.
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
    // Recorded even when no service is installed, so this entry shows the request and not its
    // outcome.
    ServiceLog::Record("push.Subscribe " + topic);
    if (PushService* push = PushService::Current()) push->SubscribeAsync(topic);
}

void Notification::Unsubscribe(const std::string& topic) {
    ServiceLog::Record("push.Unsubscribe " + topic);
    if (PushService* push = PushService::Current()) push->UnsubscribeAsync(topic);
}
