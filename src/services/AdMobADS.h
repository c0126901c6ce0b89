#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Script.h"
#include "platform/port/AdService.h"

class SceneObject;

/// The ad manager: keeps one interstitial and one rewarded video loaded, shows them on request
/// with a completion and a failure callback, and counts the ads opened today for the daily cap.
/// A single instance that survives scene loads, spawned from the "Ads" template on first use.
/// It never checks the cap itself when showing: callers ask IsNotLimited() first. While a shown ad
/// waits for its answer (reward, close, failure to show) a new show request of either kind is
/// ignored with one log line, and neither of its callbacks runs.
class AdMobADS : public Script {
public:
    static inline int32_t maxNumberViewed = 10;  // ads opened per day beyond which IsNotLimited is false

    std::unique_ptr<AdService::Rewarded> rewardedAd;        // none until the first request
    std::unique_ptr<AdService::Interstitial> interstitial;  // none until the first request
    std::string interstitialID;  // configured ad-unit identifiers, set at construction
    std::string rewardedID;

    std::function<void()> CompleteAD;          // completion of the interstitial being shown
    std::function<void()> CompleteADrewarded;  // the player earned the reward of the video being shown
    std::function<void()> FailAD;              // failure of the ad being shown, either kind

    AdMobADS();
    ~AdMobADS() override;

    /// The single instance; spawns the "Ads" template when there is none.
    static AdMobADS* instance();
    /// True while the stored count of ads opened today ("LimitADS") is at most maxNumberViewed.
    /// Reads only the store; does not create the instance.
    static bool IsNotLimited();

    /// Shows the rewarded video. `OnComplete` runs when the reward is earned; `OnError` when no
    /// video is ready, when showing fails, or when the player closes it before the reward.
    void ShowRewarded(std::function<void()> OnComplete, std::function<void()> OnError);
    /// Shows the interstitial. `OnComplete` runs after it was closed; `OnError` only when none was ready.
    void ShowInterstitial(std::function<void()> OnComplete, std::function<void()> OnError);

    /// Creation: a second copy destroys itself; the first registers and survives scene loads.
    void OnCreate() override;
    /// First enable (once per process): daily reset of the count, then the network's initialisation.
    void OnFirstEnable() override;
    void OnDestroy() override;

private:
    void OnInitialize();
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    void AddViewToday();
    /// True (and one log line) when a shown ad has not answered yet.
    bool RefuseWhileWaiting(const char* kind);

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const std::string& type, double amount);

    bool duplicate_ = false;
    bool waitingForAnswer_ = false;  // an ad was shown and has not closed or failed to show yet
};
