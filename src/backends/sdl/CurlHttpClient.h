#pragma once

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/port/HttpClient.h"

/// HTTP GET through libcurl, one worker thread per transfer. Answers queue under a lock and are
/// delivered on the main thread by Poll. Only http and https are fetched (redirects included);
/// the size cap and the time-out of each request are enforced by the transfer itself.
/// The destructor waits for running transfers (each ends by its time-out at the latest).
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const Request& request, Done done) override;
    void Poll() override;

private:
    static Response Fetch(const Request& request);

    std::mutex mutex_;
    std::vector<std::pair<Done, Response>> finished_;  // guarded by mutex_
    std::vector<std::thread> workers_;
};
