#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Ref.h"
#include "platform/port/AdService.h"

class SceneObject;
class Text;

/// A local stand-in for the ad network. Its behaviour comes from a device profile's "ads" section:
///   "interstitial": "loads" | "fails-to-load"
///   "rewarded": "reward" | "close-early" | "fail-to-show" | "fails-to-load"
///   "loadDelayFrames": N (0), "showFrames": N (120, how long an ad stays on screen)
/// Events are queued and delivered by Pump(), once per frame on the game's thread.
/// In the windowed build a shown ad is a full-screen "test ad" panel (sprite ui/test_ad) with a
/// countdown and a close button; closing it before the countdown ends forfeits the reward.
class LocalAdService : public AdService {
public:
    enum class InterstitialMode { Loads, FailsToLoad };
    enum class RewardedMode { Reward, CloseEarly, FailToShow, FailsToLoad };

    struct Settings {
        InterstitialMode interstitial = InterstitialMode::Loads;
        RewardedMode rewarded = RewardedMode::Reward;
        int loadDelayFrames = 0;
        int showFrames = 120;
    };

    LocalAdService();
    ~LocalAdService() override;

    /// Reads the "ads" section; false with `error` naming the bad value (settings stay as they were).
    bool Configure(const nlohmann::json& adsSection, std::string* error);
    Settings& settings() { return settings_; }
    /// Windowed: show ads as an on-screen panel the player closes; headless: as the settings say.
    void SetWindowed(bool windowed) { windowed_ = windowed; }

    void Initialize(std::function<void(int status)> onComplete) override;
    std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<Rewarded> CreateRewarded(const std::string& adUnitId) override;

    /// Advances pending loads and shows by one frame and delivers the events that are due.
    void Pump();
    /// Interstitial objects made so far (each close replaces the ad with a new one).
    int interstitialsCreated() const { return interstitialsCreated_; }
    /// True while an ad is on screen.
    bool Showing() const;
    /// The on-screen panel's close button (windowed), or the player's close in tests.
    void CloseShownAd();

    template <typename Base>
    class LocalAd;
    class LocalInterstitial;
    class LocalRewarded;

private:
    struct Pending {
        int framesLeft = 0;
        std::function<void()> fire;
        std::weak_ptr<bool> alive;  // the ad object that asked; its events die with it
    };
    void Post(int frames, std::weak_ptr<bool> alive, std::function<void()> fire);
    void StartShow(std::weak_ptr<bool> alive, bool rewarded, std::function<void(bool earned)> finish);
    void BuildPanel();
    void UpdatePanel();
    void DestroyPanel();

    Settings settings_;
    bool windowed_ = false;
    int interstitialsCreated_ = 0;
    std::deque<Pending> queue_;
    struct Show {
        bool active = false;
        bool rewarded = false;
        int framesLeft = 0;
        std::weak_ptr<bool> alive;
        std::function<void(bool earned)> finish;
    } show_;
    Ref<SceneObject> panel_;  // the windowed test-ad panel while it is up
    Text* countdown_ = nullptr;
};
