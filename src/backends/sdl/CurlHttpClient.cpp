/*
 * Performs each GET on a thread of its own and collects the results in a mutex-guarded list that
 * Poll empties on its caller's thread. Get starts the worker, Fetch runs the blocking transfer,
 * and any failure comes back as a Response with an error text and an empty body.
 */
#include "backends/sdl/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {
struct Body {
    std::vector<uint8_t>* bytes;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    // Tested before appending, so a body of exactly maxBytes passes and a chunk that would exceed
    // it is dropped whole.
    if (body->bytes->size() + n > body->maxBytes) {
        body->tooLarge = true;
        return 0;  // aborts the transfer
    }
    body->bytes->insert(body->bytes->end(), reinterpret_cast<uint8_t*>(data),
                        reinterpret_cast<uint8_t*>(data) + n);
    return n;
}
}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Once per process, before any thread runs a transfer.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

CurlHttpClient::~CurlHttpClient() {
    // A thread that has finished its transfer stays joinable until joined. Answers not yet polled
    // are dropped without calling their callbacks.
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void CurlHttpClient::Get(const Request& request, Done done) {
    if (!AllowedScheme(request.url)) {
        Response r;
        r.error = "only http and https URLs are fetched";
        // A refusal is queued like any other answer, so done is not called from inside Get.
        std::lock_guard lock(mutex_);
        finished_.emplace_back(std::move(done), std::move(r));
        return;
    }
    // The request is captured by copy because the caller's object may be gone before the worker
    // reads it.
    workers_.emplace_back([this, request, done = std::move(done)]() mutable {
        Response r = Fetch(request);
        std::lock_guard lock(mutex_);
        finished_.emplace_back(std::move(done), std::move(r));
    });
}

void CurlHttpClient::Poll() {
    std::vector<std::pair<Done, Response>> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping first lets the callbacks run unlocked, so one of them may call Get again.
        ready.swap(finished_);
    }
    for (auto& [done, response] : ready)
        if (done) done(std::move(response));
}

HttpClient::Response CurlHttpClient::Fetch(const Request& request) {
    Response r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "libcurl could not start a transfer";
        return r;
    }
    Body body{&r.body, request.maxBytes};
    // 1.5 s gives 1500 ms. The floor of 1 matters because libcurl takes 0 as no time limit, and
    // 0.0004 s would round to it.
    const long timeoutMs = std::max(1L, std::lround(request.timeoutSeconds * 1000.0f));
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: safe in a thread
    // Refuses up front when the server declares a larger size; Write does the counting when no
    // size is declared.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);
    // Tested first, because a transfer aborted by Write otherwise surfaces as libcurl's general
    // write error.
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "no answer within " + std::to_string(timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
        return r;
    }
    // Drops partial data and the bodies of HTTP error answers; the status stays set.
    r.body.clear();
    return r;
}
