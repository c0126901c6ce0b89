// Image downloads through the curl client against a real HTTP server on loopback, run by the
// test: the image arrives on the main thread; refused schemes, failed, over-size and unanswered
// requests hand none to the callback.
#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "backends/sdl/CurlHttpClient.h"
#include "backends/sdl/SdlImageDecoder.h"
#include "media/ImageEditor.h"
#include "platform/SceneObject.h"
#include "platform/Script.h"
#include "platform/ui/RawImage.h"
#include "tests/engine/EngineFixture.h"
#include "tests/media/LogLines.h"

namespace {

/// A one-route HTTP server on 127.0.0.1 (a free port) answering every request with `answer`;
/// with `answer` empty it takes the connection and never answers.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string answer) : answer_(std::move(answer)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back which one it
        // was, for use in Url.
        addr.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 8);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, once the socket listens and the port is known. A client that connects
        // before the thread reaches accept waits in the listen backlog.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The order matters: raise the flag, wait for the thread, then close the socket it was
        // polling. The 20 ms poll timeout keeps the wait short when no client is being served.
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_; }

private:
    // Serves one client at a time on the server thread, so a second request waits until the first
    // has been answered and closed.
    void Serve() {
        // Silent connections stay open here, since closing one would tell the client at once that
        // no answer is coming and the timeout would go untested.
        std::vector<int> held;
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            // Zero means the 20 ms passed without a client; looping back is what lets the thread
            // notice the stop flag.
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Counted on accept, before any byte is read, so even a connection that sends nothing
            // shows up in connections().
            ++connections_;
            if (answer_.empty()) {
                held.push_back(client);  // silent until the test ends
                continue;
            }
            std::string request;
            char buffer[1024];
            // Reads up to the blank line that ends the headers. The search covers everything
            // gathered so far because the four end bytes may be split between two reads.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            size_t sent = 0;
            // send may take only part of the data, so the loop continues from the count already
            // sent.
            while (sent < answer_.size()) {
                // A client may hang up early, for instance on an over-size answer. MSG_NOSIGNAL
                // turns that into an error return instead of a SIGPIPE, which would end the test
                // process.
                const ssize_t n = send(client, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(client);
        }
        for (int c : held) close(c);
    }

    std::string answer_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the test thread and read by the server thread, hence atomic; the connection count
    // crosses the other way.
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// The length header comes from the body, so "gone" announces 4 bytes. The type is image/png
// whatever the body holds, which leaves the HTML case to be found out from its bytes.
std::string Http(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Encodes a one-colour picture in memory. The buffer is a fixed 65536 bytes, so the picture must
// be small enough for its PNG to fit.
std::string PngBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 204, 51, 255));
    std::string bytes(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The final 0 keeps the stream open after saving, because its position is still needed to
    // learn how many bytes were written.
    IMG_SavePNG_RW(s, rw, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
}

// Adds nothing to Script; it only provides an object on which the tests can start routines.
struct Starter : Script {};

// Installs the decoder and the curl client as the current services and supplies a script to run
// the loads. The destructor removes both before the members they point to are destroyed.
struct Downloads : EngineFixture {
    SdlImageDecoder decoder;
    CurlHttpClient http;
    Starter* starter = nullptr;
    Downloads() {
        ImageDecoder::SetCurrent(&decoder);
        HttpClient::SetCurrent(&http);
        starter = SceneObject::Create("Loader")->AddScript<Starter>();
        Step();
    }
    ~Downloads() {
        HttpClient::SetCurrent(nullptr);
        ImageDecoder::SetCurrent(nullptr);
        // These limits are static and outlive the fixture, and one test lowers them, so they are
        // put back to 8388608 bytes and 15 seconds for the tests that follow.
        ImageEditor::maxDownloadBytes = 8u << 20;
        ImageEditor::downloadTimeoutSeconds = 15;
    }
    /// Steps frames until `done` holds, for at most `seconds` of wall-clock time.
    template <typename F>
    bool StepUntil(F done, double seconds = 5) {
        // A steady clock, so a change of the system time can neither cut the wait short nor
        // stretch it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            // The short pause keeps the loop from spinning and gives the server thread time to
            // answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    /// Loads `url` through the plain form; the texture handed over (or none).
    std::shared_ptr<RuntimeTexture> Load(const std::string& url, bool* called) {
        std::shared_ptr<RuntimeTexture> got;
        const std::thread::id main = std::this_thread::get_id();
        // The thread id is captured by value and the rest by reference, so the callback can fill
        // the locals and the caller's flag while StepUntil is still waiting below.
        starter->StartRoutine(ImageEditor::LoadTexture(url, [&, main](ImageEditor::Texture t) {
            EXPECT_EQ(std::this_thread::get_id(), main) << "callbacks run on the main thread";
            got = std::move(t);
            *called = true;
        }));
        EXPECT_TRUE(StepUntil([&] { return *called; })) << url;
        // Null stands for a failed load as well as for a wait that ran out; the called flag tells
        // the two apart.
        return got;
    }
};

TEST(ImageDownload, AnImageFromTheServerReachesTheCallback) {
    Downloads d;
    LoopbackServer server(Http("200 OK", PngBytes(8, 4)));
    bool called = false;
    auto texture = d.Load(server.Url("/cat.png?token=secret"), &called);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_NEAR(texture->GetPixel(3, 2).g, 204 / 255.0f, 1e-3);

    // The sprite and widget forms pass their second argument through.
    auto sprite = std::make_shared<Sprite>();
    RawImage* widget = SceneObject::Create("Picture")->AddScript<RawImage>();
    std::shared_ptr<Sprite> gotSprite;
    RawImage* gotWidget = nullptr;
    int calls = 0;
    // Both loads are started before either is waited for. Each callback raises the count, and the
    // order in which they finish is left open.
    d.starter->StartRoutine(ImageEditor::LoadTexture(server.Url("/a.png"), sprite,
                                                     [&](ImageEditor::Texture t, std::shared_ptr<Sprite> s) {
                                                         EXPECT_NE(t, nullptr);
                                                         gotSprite = s;
                                                         ++calls;
                                                     }));
    d.starter->StartRoutine(
        ImageEditor::LoadTexture(server.Url("/b.png"), widget, [&](ImageEditor::Texture t, RawImage* w) {
            EXPECT_NE(t, nullptr);
            gotWidget = w;
            ++calls;
        }));
    ASSERT_TRUE(d.StepUntil([&] { return calls == 2; }));
    EXPECT_EQ(gotSprite, sprite);
    EXPECT_EQ(gotWidget, widget);
}

TEST(ImageDownload, FailuresHandNoneToTheCallback) {
    struct Case {
        const char* what;
        std::string answer;
        std::string expectInLog;
    };
    // Five times the 1000-byte cap set below. The other bodies are far under it, so they fail for
    // their own reason and not for their size.
    const std::string big(5000, 'x');
    for (const Case& c : {Case{"not found", Http("404 Not Found", "gone"), "HTTP status 404"},
                          Case{"no image", Http("200 OK", "<html>hello</html>"), "no image"},
                          Case{"over the size cap", Http("200 OK", big), "larger than 1000 bytes"},
                          Case{"never answers", "", "no answer within 1000 ms"}}) {
        Downloads d;
        // Set after the fixture is built and before the load starts; the fixture's destructor
        // restores the defaults after every case.
        ImageEditor::maxDownloadBytes = 1000;
        // One second is what the log reports as 1000 ms, and it lies well within the five seconds
        // StepUntil allows.
        ImageEditor::downloadTimeoutSeconds = 1;
        LoopbackServer server(c.answer);
        LogLines log;
        bool called = false;
        EXPECT_EQ(d.Load(server.Url("/x.png?key=hidden"), &called), nullptr) << c.what;
        EXPECT_TRUE(called) << c.what;
        std::string all;
        // The lines are joined because the expected words may stand in any of them.
        for (const auto& l : log.lines) all += l + "\n";
        EXPECT_NE(all.find(c.expectInLog), std::string::npos) << c.what << ": " << all;
        EXPECT_EQ(all.find("hidden"), std::string::npos) << "the query stays out of the log";
    }
}

TEST(ImageDownload, OnlyHttpAndHttpsAreFetched) {
    Downloads d;
    LoopbackServer server(Http("200 OK", PngBytes(2, 2)));
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1:").size());
    // The ftp and gopher addresses point at the running server, so a fetch that slipped through
    // would raise its connection count. The other two name a local file, with and without a
    // scheme.
    for (const std::string& url : {std::string("file:///etc/hostname"), "ftp://127.0.0.1:" + port + "/x.png",
                                   "gopher://127.0.0.1:" + port + "/", std::string("/etc/hostname")}) {
        LogLines log;
        bool called = false;
        EXPECT_EQ(d.Load(url, &called), nullptr) << url;
        EXPECT_TRUE(called);
        ASSERT_EQ(log.lines.size(), 1u) << url;
        EXPECT_NE(log.lines[0].find("only http and https"), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(server.connections(), 0);
    // The client refuses them by itself as well.
    bool answered = false;
    // Goes straight to the client, past ImageEditor's own check of the scheme.
    d.http.Get({"file:///etc/hostname"}, [&](HttpClient::Response r) {
        EXPECT_FALSE(r.ok);
        answered = true;
    });
    // A single Poll has to be enough, as a refusal needs no network traffic to wait for.
    d.http.Poll();
    EXPECT_TRUE(answered);
    // A capitalised scheme is still http.
    bool called = false;
    EXPECT_NE(d.Load("HTTP://127.0.0.1:" + port + "/x.png", &called), nullptr);
}

}  // namespace
