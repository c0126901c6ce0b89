#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/port/PushService.h"

/// A local stand-in for the push-messaging service. The profile's "push" section decides the
/// dependency check: "dependencies": "available" | "missing" ("available").
///
/// The check runs on a worker thread, as a phone's does; its answer and every event are queued
/// and delivered by Pump() on the game's thread, once per frame. The answer is due at the frame
/// after the request (Pump waits for the worker), so runs stay the same frame for frame. An available check is followed
/// by a freshly minted registration token. Tests raise tokens and messages with the Raise calls
/// (from any thread). Subscriptions are kept as a set of topics.
class LocalPushService : public PushService {
public:
    LocalPushService();
    /// Waits for a check still running.
    ~LocalPushService() override;
    LocalPushService(const LocalPushService&) = delete;
    LocalPushService& operator=(const LocalPushService&) = delete;

    /// Reads the "push" section; false with `error` naming the bad value (settings stay as they were).
    bool Configure(const nlohmann::json& pushSection, std::string* error);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus status)> done) override;
    void SubscribeAsync(const std::string& topic) override;
    void UnsubscribeAsync(const std::string& topic) override;

    /// Queues a token event (any thread); the next Pump raises it.
    void RaiseTokenReceived(std::string token);
    /// Queues a message from `sender` (any thread); the next Pump raises it.
    void RaiseMessageReceived(std::string sender);

    /// Delivers the queued answers and events (the game's thread).
    void Pump();
    /// Blocks until a running dependency check has queued its answer.
    void WaitForCheck();

    /// The topics listened to now.
    const std::set<std::string>& topics() const { return topics_; }
    /// Every subscription request in order: "Subscribe ru", "Unsubscribe en".
    const std::vector<std::string>& requests() const { return requests_; }
    /// The thread the last dependency check ran on (tests; valid after WaitForCheck).
    std::thread::id checkThread() const { return checkThread_; }

private:
    void Post(std::function<void()> fire);

    bool dependenciesAvailable_ = true;
    std::set<std::string> topics_;
    std::vector<std::string> requests_;
    std::thread checker_;
    std::thread::id checkThread_;
    std::mutex mutex_;                          // guards inbox_
    std::vector<std::function<void()>> inbox_;  // answers and events for the game's thread
    std::atomic<bool> pending_{false};          // inbox_ holds something (saves a lock per frame)
};
