/*
 * Creates the real HTTP client on the first Get and forwards to it; if that fails, requests are
 * queued as refusals for Poll to hand out.
 */
#include "app/DeferredHttpClient.h"

#include "app/BackendModules.h"
#include "platform/Log.h"

DeferredHttpClient::~DeferredHttpClient() = default;

void DeferredHttpClient::Get(const Request& request, Done done) {
    if (!tried_) {
        tried_ = true;
        client_ = BackendModules::NewHttpClient(&error_);
        if (!client_) Log::Error("HTTP: " + error_ + "; downloads fail");
    }
    if (client_) {
        client_->Get(request, std::move(done));
        return;
    }
    // Queued rather than called here, so a refused request's callback does not run inside Get.
    Response refused;
    refused.error = "downloads are not available: " + error_;
    refused_.emplace_back(std::move(done), std::move(refused));
}

void DeferredHttpClient::Poll() {
    if (client_) client_->Poll();
    // A callback may start another request: deliver from a list of its own.
    std::vector<std::pair<Done, Response>> due;
    due.swap(refused_);
    for (auto& [done, response] : due)
        if (done) done(std::move(response));
}
