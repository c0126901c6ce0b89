/*
 * Plays interstitial and rewarded ads locally, following settings that Configure reads from JSON.
 * Ad objects hold the handlers and a loaded flag, while the service owns one event queue and the
 * single show that may be active. LoadAd and Show queue their outcomes through Post, and Pump,
 * called once per frame, advances the show and then runs what is due. Showing uses up a load, so
 * the next show needs a new one. Queued events hold the ad's alive flag weakly and lapse when the
 * ad is destroyed.
 */
#include "backends/local/LocalAdService.h"

#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// Calls a copy of a handler, so the handler may release the ad that raised it.
template <typename Fn, typename... A>
void Raise(const Fn& handler, A&&... args) {
    Fn copy = handler;
    if (copy) copy(std::forward<A>(args)...);
}
}  // namespace

// What both local ad kinds share: the load and its fill rule, the loaded flag, and the guard
// that ties queued events to the ad object's lifetime.
template <typename Base>
class LocalAdService::LocalAd : public Base {
public:
    // Queue entries see the flag only through a weak pointer, so after this they find it expired
    // or false and skip callbacks that capture this.
    ~LocalAd() override { *alive_ = false; }

    void LoadAd(const AdService::Request& /*request*/) override {
        loaded_ = false;
        // The fill rule runs at delivery, not at the request, so a settings change made during the
        // delay still counts. With loadDelayFrames 2, two Pumps count down and the third delivers.
        service_.Post(service_.settings_.loadDelayFrames, alive_, [this] {
            if (fills_(service_.settings_)) {
                loaded_ = true;
                Raise(this->onAdLoaded);
            } else {
                Raise(this->onAdFailedToLoad, std::string("No fill"));
            }
        });
    }
    bool IsLoaded() const override { return loaded_; }

protected:
    LocalAd(LocalAdService& service, bool (*fills)(const Settings&)) : service_(service), fills_(fills) {}

    /// Takes the loaded ad for a show; false when none is loaded or another ad is on screen.
    bool TakeForShow() {
        // Refusing because another ad is on screen leaves loaded_ set, so the same ad can be shown
        // later without a new load.
        if (!loaded_ || service_.Showing()) return false;
        loaded_ = false;
        return true;
    }
    /// Raises the opening and puts the ad on screen until it is closed.
    void Open(bool rewarded, std::function<void(bool earned)> finish) {
        // Queued ahead of the close event, so the opening is delivered first even if the ad is
        // closed within the same frame.
        service_.Post(0, alive_, [this] { Raise(this->onAdOpening); });
        service_.StartShow(alive_, rewarded, std::move(finish));
    }

    LocalAdService& service_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    bool (*fills_)(const Settings&);
    bool loaded_ = false;
};

class LocalAdService::LocalInterstitial : public LocalAd<AdService::Interstitial> {
public:
    explicit LocalInterstitial(LocalAdService& service)
        : LocalAd(service, [](const Settings& s) { return s.interstitial == InterstitialMode::Loads; }) {}

    void Show() override {
        if (!TakeForShow()) return;
        Open(false, [this](bool) { Raise(onAdClosed); });
    }
    // The object stays, but its queued and later events are dropped. An ad already on screen stays
    // up until it is closed, and its onAdClosed is then not raised.
    void Destroy() override { *alive_ = false; }
};

class LocalAdService::LocalRewarded : public LocalAd<AdService::Rewarded> {
public:
    explicit LocalRewarded(LocalAdService& service)
        : LocalAd(service, [](const Settings& s) { return s.rewarded != RewardedMode::FailsToLoad; }) {}

    void Show() override {
        if (!TakeForShow()) return;
        // Only a headless run imitates the failure; a windowed one shows the panel in this mode
        // too. TakeForShow has already used up the load, so another try needs a new LoadAd.
        if (service_.settings_.rewarded == RewardedMode::FailToShow && !service_.windowed_) {
            service_.Post(0, alive_, [this] { Raise(onAdFailedToShow, std::string("Ad failed to show")); });
            return;
        }
        Open(true, [this](bool earned) {
            if (earned) Raise(onUserEarnedReward, std::string("Reward"), 1.0);
            Raise(onAdClosed);
        });
    }
};

LocalAdService::LocalAdService() = default;

LocalAdService::~LocalAdService() {
    DestroyPanel();
}

// A null section is accepted and changes nothing, and a key left out keeps its current value
// rather than returning to a default.
bool LocalAdService::Configure(const nlohmann::json& ads, std::string* error) {
    if (ads.is_null()) return true;
    auto fail = [&](const std::string& why) {
        if (error) *error = "device profile: \"ads\": " + why;
        return false;
    };
    if (!ads.is_object()) return fail("must be an object");
    Settings s = settings_;
    if (auto it = ads.find("interstitial"); it != ads.end()) {
        std::string v = it->is_string() ? it->get<std::string>() : "";
        if (v == "loads")
            s.interstitial = InterstitialMode::Loads;
        else if (v == "fails-to-load")
            s.interstitial = InterstitialMode::FailsToLoad;
        else
            return fail("\"interstitial\" is " + it->dump() + ", expected \"loads\" or \"fails-to-load\"");
    }
    if (auto it = ads.find("rewarded"); it != ads.end()) {
        std::string v = it->is_string() ? it->get<std::string>() : "";
        if (v == "reward")
            s.rewarded = RewardedMode::Reward;
        else if (v == "close-early")
            s.rewarded = RewardedMode::CloseEarly;
        else if (v == "fail-to-show")
            s.rewarded = RewardedMode::FailToShow;
        else if (v == "fails-to-load")
            s.rewarded = RewardedMode::FailsToLoad;
        else
            return fail("\"rewarded\" is " + it->dump() +
                        ", expected \"reward\", \"close-early\", \"fail-to-show\" or \"fails-to-load\"");
    }
    auto frames = [&](const char* key, int& out) {
        auto it = ads.find(key);
        if (it == ads.end()) return true;
        // A float such as 2.0 is refused, and the upper bound keeps the value within int for the
        // cast below.
        if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 1000000) {
            fail(std::string("\"") + key + "\" is " + it->dump() +
                 ", expected a whole number of frames 0..1000000");
            return false;
        }
        out = static_cast<int>(it->get<long long>());
        return true;
    };
    if (!frames("loadDelayFrames", s.loadDelayFrames) || !frames("showFrames", s.showFrames)) return false;
    settings_ = s;
    return true;
}

void LocalAdService::Initialize(std::function<void(int status)> onComplete) {
    auto always = std::make_shared<bool>(true);
    // Post keeps just a weak pointer, so the callback holds the flag itself and keeps it alive as
    // long as the queue entry. Without that capture it would expire on return and onComplete would
    // not run.
    Post(0, always, [onComplete = std::move(onComplete), always] {
        if (onComplete) onComplete(0);
    });
}

std::unique_ptr<AdService::Interstitial> LocalAdService::CreateInterstitial(const std::string& /*adUnitId*/) {
    ++interstitialsCreated_;
    return std::make_unique<LocalInterstitial>(*this);
}

std::unique_ptr<AdService::Rewarded> LocalAdService::CreateRewarded(const std::string& /*adUnitId*/) {
    return std::make_unique<LocalRewarded>(*this);
}

// With frames 0 the entry runs at the next scan of the queue, otherwise after that many scans have
// counted it down. Entries due together run in the order they were posted.
void LocalAdService::Post(int frames, std::weak_ptr<bool> alive, std::function<void()> fire) {
    queue_.push_back({frames, std::move(fire), std::move(alive)});
}

bool LocalAdService::Showing() const {
    return show_.active;
}

void LocalAdService::StartShow(std::weak_ptr<bool> alive, bool rewarded,
                               std::function<void(bool earned)> finish) {
    show_ = {};
    show_.active = true;
    show_.rewarded = rewarded;
    show_.framesLeft = settings_.showFrames;
    show_.alive = std::move(alive);
    show_.finish = std::move(finish);
    if (windowed_) BuildPanel();
}

void LocalAdService::CloseShownAd() {
    if (!show_.active) return;
    // Closing before the countdown has run out forfeits the reward.
    bool earned =
        show_.rewarded && show_.framesLeft <= 0 && (windowed_ || settings_.rewarded == RewardedMode::Reward);
    // The show is cleared before its close event is queued, so Showing() is already false when
    // onAdClosed runs and the handler can show another loaded ad.
    Show ended = std::move(show_);
    show_ = {};
    DestroyPanel();
    Post(0, ended.alive, [finish = std::move(ended.finish), earned] {
        if (finish) finish(earned);
    });
}

// The show advances before the queue is scanned, so a close made here is delivered in the same
// call. With showFrames 120, a headless interstitial shown between two Pumps closes on the 120th.
// A windowed ad counts down to 0 and then waits for its button.
void LocalAdService::Pump() {
    if (show_.active) {
        if (show_.framesLeft > 0) --show_.framesLeft;
        UpdatePanel();
        if (!windowed_) {
            // Headless: the simulated player closes at the end, or halfway through when closing early.
            bool early = show_.rewarded && settings_.rewarded == RewardedMode::CloseEarly;
            // With showFrames 120 an early close comes at 60 frames left. With showFrames 1 the
            // half rounds down to 0, so the count is put back to 1 and the ad still closes with
            // time remaining.
            int closeAt = early ? settings_.showFrames / 2 : 0;
            if (show_.framesLeft <= closeAt) {
                if (early) show_.framesLeft = closeAt > 0 ? closeAt : 1;
                CloseShownAd();
            }
        }
    }
    // Events posted while delivering wait for the next frame. A vector that stays empty costs no
    // allocation, so a frame with nothing due allocates nothing here.
    std::vector<Pending> due;
    // Due entries leave the queue before anything runs, because a handler that posts would
    // invalidate these iterators.
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            --it->framesLeft;
            ++it;
        }
    }
    for (auto& p : due) {
        // Checked right before each call, so a handler that destroys an ad also cancels that ad's
        // later events in this batch.
        auto a = p.alive.lock();
        if (a && *a && p.fire) p.fire();
    }
}

// The windowed test ad: a full-screen panel over everything, clearly labelled, with a countdown
// and a close button. It survives scene loads so a departure's interstitial is not cut short.
void LocalAdService::BuildPanel() {
    DestroyPanel();
    SceneObject* root = SceneObject::Create("TestAd");
    root->DontDestroyOnLoad();
    auto* canvas = root->AddScript<Canvas>();
    canvas->sortingOrder = 10000;

    SceneObject* bg = SceneObject::Create("Panel", root);
    auto* bgRect = bg->AddScript<RectTransform>();
    bgRect->anchorMin = {0, 0};
    bgRect->anchorMax = {1, 1};
    bgRect->sizeDelta = {0, 0};
    auto* img = bg->AddScript<Image>();
    img->sprite = "ui/test_ad";
    img->raycastTarget = true;

    SceneObject* title = SceneObject::Create("Title", root);
    auto* titleRect = title->AddScript<RectTransform>();
    titleRect->sizeDelta = {1600, 200};
    title->SetLocalPosition({0, 300, 0});
    auto* titleText = title->AddScript<Text>();
    titleText->text = show_.rewarded ? "TEST AD - rewarded video" : "TEST AD - interstitial";
    titleText->fontSize = 96;
    titleText->bold = true;

    SceneObject* count = SceneObject::Create("Countdown", root);
    auto* countRect = count->AddScript<RectTransform>();
    countRect->sizeDelta = {1200, 160};
    countdown_ = count->AddScript<Text>();
    countdown_->fontSize = 72;

    SceneObject* close = SceneObject::Create("Close", root);
    auto* closeRect = close->AddScript<RectTransform>();
    closeRect->anchorMin = {1, 1};
    closeRect->anchorMax = {1, 1};
    closeRect->pivot = {1, 1};
    closeRect->sizeDelta = {220, 220};
    close->SetLocalPosition({-40, -40, 0});
    auto* closeImg = close->AddScript<Image>();
    closeImg->sprite = "ui/icon_close";
    auto* btn = close->AddScript<Button>();
    btn->targetGraphic = closeImg;
    btn->onClick.push_back([this] { CloseShownAd(); });

    // UpdatePanel returns early while panel_ is null, so this assignment comes first; the
    // countdown then has its text before the next Pump.
    panel_ = root;
    UpdatePanel();
}

void LocalAdService::UpdatePanel() {
    if (!panel_ || !countdown_) return;
    // Rounds up at 60 frames to the second: 61 frames give 2, 60 and 1 give 1, and 0 gives 0. The
    // closing text thus appears exactly when the countdown has run out.
    int secondsLeft = (show_.framesLeft + 59) / 60;
    if (secondsLeft > 0) {
        countdown_->SetText(show_.rewarded
                                ? "Reward in " + std::to_string(secondsLeft) + " s (closing now forfeits it)"
                                : "Ad ends in " + std::to_string(secondsLeft) + " s");
    } else {
        countdown_->SetText(show_.rewarded ? "Reward earned - close the ad" : "Close the ad");
    }
}

void LocalAdService::DestroyPanel() {
    if (SceneObject* p = panel_.get()) {
        if (Engine::Exists() && !p->destroyRequested()) SceneObject::Destroy(p);
    }
    panel_ = Ref<SceneObject>();
    // This is a plain pointer to a Text inside the panel, so it has to be cleared together with
    // it.
    countdown_ = nullptr;
}
