#pragma once

#include <string>

#include "platform/Script.h"
#include "platform/port/PushService.h"

/// Push messages: the device listens to one language topic, "ru" or "en". The first launch
/// subscribes to the topic of the system language; afterwards the settings move the subscription
/// with the player's language. Messages are shown by the push service and the system; the game
/// only logs what arrives. A single instance that survives scene loads, spawned from the
/// "Notification" template on first use.
class Notification : public Script {
public:
    Notification();
    ~Notification() override;

    /// The single instance; spawns the "Notification" template when there is none.
    static Notification* instance();

    /// Moves the subscription to the topic of language `idLang` (0 ru, anything else en):
    /// subscribes to it and unsubscribes from the other, always both. The settings call it when
    /// the player picks a language.
    void ChangeSubscribe(int idLang);

    /// Creation: a second copy destroys itself; the first registers, is named "Notification" and
    /// survives scene loads.
    void OnCreate() override;
    /// First enable (once per process): the dependency check, the event handlers and, on the very
    /// first launch, the subscription to the system language's topic.
    void OnFirstEnable() override;
    void OnDestroy() override;

private:
    void OnDependencyStatus(PushService::DependencyStatus status);
    void OnTokenReceived(const PushService::TokenReceivedEventArgs& token);
    void OnMessageReceived(const PushService::MessageReceivedEventArgs& e);
    void Subscribe(const std::string& topic);
    void Unsubscribe(const std::string& topic);
    void LeaveEvents();

    bool duplicate_ = false;
    PushService* events_ = nullptr;  // the service whose events the handlers joined
    int tokenListener_ = 0;
    int messageListener_ = 0;
};
