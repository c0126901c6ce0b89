#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// HTTP GET for the game. Transfers run beside the frame loop; their answers are handed to the
/// main thread and delivered by Poll(), which the game calls once per frame while it waits.
class HttpClient {
public:
    struct Request {
        std::string url;             // http:// or https:// only; anything else is refused
        size_t maxBytes = 8u << 20;  // a longer body fails the request
        float timeoutSeconds = 15;   // the whole transfer, connecting included
    };
    struct Response {
        bool ok = false;  // a complete 2xx answer within the limits
        long status = 0;  // the HTTP status, 0 when none arrived
        std::vector<uint8_t> body;
        std::string error;  // why it failed; empty when ok
    };
    using Done = std::function<void(Response)>;

    virtual ~HttpClient() = default;
    /// Starts a GET; `done` runs exactly once, on the main thread, inside a later Poll().
    virtual void Get(const Request& request, Done done) = 0;
    /// Delivers the answers that arrived since the last call (main thread).
    virtual void Poll() = 0;

    /// The client the game uses (set at start-up and by test fixtures); nullptr when none.
    static HttpClient* Current() { return current_; }
    static void SetCurrent(HttpClient* client) { current_ = client; }

    /// True for an http:// or https:// URL (case-insensitive scheme): the only kinds fetched.
    static bool AllowedScheme(const std::string& url) {
        auto starts = [&](const char* s) {
            size_t i = 0;
            for (; s[i]; ++i)
                if (i >= url.size() || (url[i] | 0x20) != s[i]) return false;
            return true;
        };
        return starts("http://") || starts("https://");
    }

private:
    static inline HttpClient* current_ = nullptr;
};
