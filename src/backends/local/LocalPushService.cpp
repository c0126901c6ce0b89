/*
 * Runs the dependency check on a worker thread and turns its answer, the minted token and raised
 * events into closures in one mutex-guarded inbox. Pump joins the worker, takes the whole inbox in
 * one swap and calls the closures in posting order, so callbacks run on the thread that pumps.
 * Configure has to come before a check to affect it, since the check copies the setting when it is
 * requested.
 */
#include "backends/local/LocalPushService.h"

#include "backends/local/LocalCredential.h"

LocalPushService::LocalPushService() = default;

LocalPushService::~LocalPushService() {
    // Destroying a joinable std::thread terminates the process, and the worker still posts into
    // this object's inbox.
    WaitForCheck();
}

bool LocalPushService::Configure(const nlohmann::json& push, std::string* error) {
    if (push.is_null()) return true;
    auto fail = [&](const std::string& why) {
        if (error) *error = "device profile: \"push\": " + why;
        return false;
    };
    if (!push.is_object()) return fail("must be an object");
    // Parsed into a local first, so a rejected value leaves the member untouched.
    bool available = dependenciesAvailable_;
    if (auto it = push.find("dependencies"); it != push.end()) {
        // A value that is not a string becomes "", which matches neither word and so ends in the
        // error: 5 is reported as "dependencies" is 5.
        std::string v = it->is_string() ? it->get<std::string>() : "";
        if (v == "available")
            available = true;
        else if (v == "missing")
            available = false;
        else
            return fail("\"dependencies\" is " + it->dump() + ", expected \"available\" or \"missing\"");
    }
    dependenciesAvailable_ = available;
    return true;
}

void LocalPushService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus status)> done) {
    // Assigning to a joinable std::thread terminates the process, so an earlier check is joined
    // first; its answer stays queued.
    WaitForCheck();
    const bool available = dependenciesAvailable_;
    auto check = [this, available, done = std::move(done)]() mutable {
        checkThread_ = std::this_thread::get_id();
        DependencyStatus status =
            available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
        // Posted before the token, so the status callback runs ahead of TokenReceived within the
        // same Pump.
        Post([done = std::move(done), status] {
            if (done) done(status);
        });
        if (available) RaiseTokenReceived(LocalCredential::Mint("push:"));
    };
#ifdef __EMSCRIPTEN__
    // A page has one thread: the check runs here, and its answer is still due at the next Pump.
    check();
#else
    checker_ = std::thread(std::move(check));
#endif
}

void LocalPushService::WaitForCheck() {
    if (checker_.joinable()) checker_.join();
}

void LocalPushService::SubscribeAsync(const std::string& topic) {
    requests_.push_back("Subscribe " + topic);
    topics_.insert(topic);
}

void LocalPushService::UnsubscribeAsync(const std::string& topic) {
    requests_.push_back("Unsubscribe " + topic);
    topics_.erase(topic);
}

void LocalPushService::RaiseTokenReceived(std::string token) {
    Post([this, token = std::move(token)] { TokenReceived.Invoke(TokenReceivedEventArgs{token}); });
}

void LocalPushService::RaiseMessageReceived(std::string sender) {
    Post([this, sender = std::move(sender)] {
        MessageReceived.Invoke(MessageReceivedEventArgs{Message{sender}});
    });
}

void LocalPushService::Post(std::function<void()> fire) {
    std::lock_guard<std::mutex> lock(mutex_);
    inbox_.push_back(std::move(fire));
    // Set while the lock is held, so Pump cannot clear the flag after missing this entry.
    pending_.store(true, std::memory_order_release);
}

void LocalPushService::Pump() {
    // The stand-in's check takes no time, so its answer is due at the next frame: waiting for the
    // worker here makes every run deliver it at the same frame.
    WaitForCheck();
    if (!pending_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> due;
    {
        // The lock covers only the swap. A callback may therefore post again without deadlock; its
        // entry lands in the emptied inbox and waits for the next Pump.
        std::lock_guard<std::mutex> lock(mutex_);
        due.swap(inbox_);
        pending_.store(false, std::memory_order_relaxed);
    }
    for (auto& fire : due)
        if (fire) fire();
}
