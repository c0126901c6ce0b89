#pragma once

#include <functional>
#include <memory>
#include <string>

/// The advertising network as the game sees it: initialisation, one interstitial kind and one
/// rewarded-video kind, each created per ad-unit identifier. Events are raised on the game's
/// thread only (a network that raises them elsewhere queues them for the frame loop first).
class AdService {
public:
    /// An ad request; the game asks for the default one (no targeting, no extras).
    struct Request {};

    /// A full-screen interstitial. Set the event handlers before Load(); unset ones are ignored.
    class Interstitial {
    public:
        virtual ~Interstitial() = default;
        std::function<void()> onAdLoaded;
        std::function<void(const std::string& message)> onAdFailedToLoad;
        std::function<void()> onAdOpening;
        std::function<void()> onAdClosed;
        std::function<void()> onAdLeavingApplication;

        virtual void LoadAd(const Request& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        /// Releases the ad; no event follows.
        virtual void Destroy() = 0;
    };

    /// A rewarded video. The reward event comes before the close when it is earned.
    class Rewarded {
    public:
        virtual ~Rewarded() = default;
        std::function<void()> onAdLoaded;
        std::function<void(const std::string& message)> onAdFailedToLoad;
        std::function<void()> onAdOpening;
        std::function<void(const std::string& message)> onAdFailedToShow;
        std::function<void()> onAdClosed;
        std::function<void(const std::string& type, double amount)> onUserEarnedReward;

        virtual void LoadAd(const Request& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
    };

    virtual ~AdService() = default;

    /// Starts the network; `onComplete` gets a status code (0 ready) once it is up.
    virtual void Initialize(std::function<void(int status)> onComplete) = 0;
    virtual std::unique_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<Rewarded> CreateRewarded(const std::string& adUnitId) = 0;

    /// The network the game uses (set at start-up and by test fixtures); nullptr when none.
    static AdService* Current() { return current_; }
    static void SetCurrent(AdService* service) { current_ = service; }

private:
    static inline AdService* current_ = nullptr;
};
