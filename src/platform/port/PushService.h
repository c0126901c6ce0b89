#pragma once

#include <functional>
#include <string>

#include "platform/Multicast.h"

/// The push-messaging service as the game sees it: a dependency check, the registration-token and
/// message events, and topic subscriptions. Every answer and event reaches the game on its own
/// thread: a service whose answers arrive on another thread hands them over to the frame loop
/// first (the game has no locks).
class PushService {
public:
    /// What the dependency check found on the device; only `Available` lets messages through.
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    static const char* StatusName(DependencyStatus status) {
        switch (status) {
            case DependencyStatus::Available:
                return "Available";
            case DependencyStatus::UnavailableDisabled:
                return "UnavailableDisabled";
            case DependencyStatus::UnavailableInvalid:
                return "UnavailableInvalid";
            case DependencyStatus::UnavailableMissing:
                return "UnavailableMissing";
            case DependencyStatus::UnavailablePermission:
                return "UnavailablePermission";
            case DependencyStatus::UnavailableUpdating:
                return "UnavailableUpdating";
            case DependencyStatus::UnavailableUpdaterequired:
                return "UnavailableUpdaterequired";
            case DependencyStatus::UnavailableOther:
                return "UnavailableOther";
        }
        return "Unknown";
    }

    /// The device's registration token. A credential: never log or store it.
    struct TokenReceivedEventArgs {
        std::string token;
    };
    struct Message {
        std::string from;  // the sender
    };
    struct MessageReceivedEventArgs {
        Message message;
    };

    virtual ~PushService() = default;

    /// Raised when the service (re)issues the registration token.
    Multicast<const TokenReceivedEventArgs&> TokenReceived;
    /// Raised for every message that reaches the game.
    Multicast<const MessageReceivedEventArgs&> MessageReceived;

    /// Checks the service's dependencies on the device and fixes what it can; `done` gets the
    /// outcome later, on the game's thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus status)> done) = 0;
    /// Starts listening to a topic ("ru", "en"). Fire and forget: the outcome is not reported.
    virtual void SubscribeAsync(const std::string& topic) = 0;
    /// Stops listening to a topic. Fire and forget.
    virtual void UnsubscribeAsync(const std::string& topic) = 0;

    /// The service the game uses (set at start-up and by test fixtures); nullptr when none.
    static PushService* Current() { return current_; }
    static void SetCurrent(PushService* service) { current_ = service; }

private:
    static inline PushService* current_ = nullptr;
};
