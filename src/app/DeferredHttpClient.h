#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/port/HttpClient.h"

/// The game's HTTP client until its first request: that request loads the download module and
/// hands it and every later one to the real client. When the module cannot be loaded, every
/// request fails with the reason (logged once), delivered by Poll like any answer.
class DeferredHttpClient : public HttpClient {
public:
    DeferredHttpClient() = default;
    ~DeferredHttpClient() override;
    DeferredHttpClient(const DeferredHttpClient&) = delete;
    DeferredHttpClient& operator=(const DeferredHttpClient&) = delete;

    void Get(const Request& request, Done done) override;
    void Poll() override;

private:
    bool tried_ = false;
    std::string error_;  // why the module could not be loaded
    std::unique_ptr<HttpClient> client_;
    std::vector<std::pair<Done, Response>> refused_;
};
