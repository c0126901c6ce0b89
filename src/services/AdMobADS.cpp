/*
 * Requests ads of two kinds, shows them on demand and turns their events into the caller's
 * callbacks. The first enable initialises the network, whose answer requests both ads. A show call
 * stores its callbacks in shared fields and sets waitingForAnswer_, which a close or a failure to
 * show clears. After a close, the next ad of that kind is requested before the caller is told.
 */
#include "services/AdMobADS.h"

#include <sstream>

#include "core/PrefsName.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Prefab.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/SingleInstance.h"
#include "services/GameConfig.h"

namespace {
// The reward amount as a double in its shortest default text form ("1", "2.5").
std::string AmountText(double amount) {
    std::ostringstream out;
    out << amount;
    return out.str();
}
}  // namespace

AdMobADS::AdMobADS() : interstitialID(GameConfig::InterstitialID()), rewardedID(GameConfig::RewardedID()) {}

AdMobADS::~AdMobADS() {
    SingleInstance<AdMobADS>::Release(*this);
}

AdMobADS* AdMobADS::instance() {
    return SingleInstance<AdMobADS>::Get("Ads");
}

bool AdMobADS::IsNotLimited() {
    // The comparison is inclusive: with the cap at 10, a stored count of 10 still passes and 11 is
    // the first one refused.
    return PreferenceStore::Current().GetInt(PrefsName::limitADS, 0) <= maxNumberViewed;
}

void AdMobADS::OnCreate() {
    if (!SingleInstance<AdMobADS>::Claim(*this)) {
        // Remembered so that OnFirstEnable, if it still runs on this copy, does not initialise the
        // network a second time.
        duplicate_ = true;
        return;
    }
}

void AdMobADS::OnFirstEnable() {
    if (duplicate_) return;
    auto& store = PreferenceStore::Current();
    int32_t today = Device::Current().DayNumber();
    // Any difference in the day number starts a new count, including a clock that was set back.
    if (store.GetInt(PrefsName::lastDayADS, 0) != today) {
        store.SetInt(PrefsName::limitADS, 0);
        store.SetInt(PrefsName::lastDayADS, today);
    }
    AdService* service = AdService::Current();
    if (!service) {
        Log::Error("ADS: no ad network is installed; no ad will load");
        return;
    }
    // The answer may arrive after this object is gone, so the callback holds only a weak reference
    // to the life token and does nothing once that has expired or turned false.
    service->Initialize([alive = std::weak_ptr<bool>(aliveToken()), this](int /*status*/) {
        if (auto a = alive.lock(); a && *a) OnInitialize();
    });
}

void AdMobADS::OnDestroy() {
    SingleInstance<AdMobADS>::Release(*this);
}

void AdMobADS::OnInitialize() {
    // When the cap is already passed at this point, neither ad is requested, so a later show
    // request finds none ready and runs its OnError.
    if (!IsNotLimited()) {
        Log::Info("Limit today is null");
        return;
    }
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

void AdMobADS::RequestInterstitial() {
    AdService* service = AdService::Current();
    if (!service) return;
    interstitial = service->CreateInterstitial(interstitialID);
    if (!interstitial) return;
    // The handlers are attached before LoadAd, so an event raised during that call is not missed.
    interstitial->onAdLoaded = Bind(&AdMobADS::HandleOnAdLoaded);
    interstitial->onAdFailedToLoad = Bind(&AdMobADS::HandleOnAdFailedToLoad);
    interstitial->onAdOpening = Bind(&AdMobADS::HandleOnAdOpened);
    interstitial->onAdClosed = Bind(&AdMobADS::HandleOnAdClosed);
    interstitial->onAdLeavingApplication = Bind(&AdMobADS::HandleOnAdLeavingApplication);
    interstitial->LoadAd(AdService::Request{});
}

void AdMobADS::CreateAndLoadRewardedAd() {
    AdService* service = AdService::Current();
    if (!service) return;
    rewardedAd = service->CreateRewarded(rewardedID);
    if (!rewardedAd) return;
    rewardedAd->onAdLoaded = Bind(&AdMobADS::HandleRewardedAdLoaded);
    rewardedAd->onAdFailedToLoad = Bind(&AdMobADS::HandleRewardedAdFailedToLoad);
    rewardedAd->onAdOpening = Bind(&AdMobADS::HandleRewardedAdOpening);
    rewardedAd->onAdFailedToShow = Bind(&AdMobADS::HandleRewardedAdFailedToShow);
    rewardedAd->onAdClosed = Bind(&AdMobADS::HandleRewardedAdClosed);
    rewardedAd->onUserEarnedReward = Bind(&AdMobADS::HandleUserEarnedReward);
    rewardedAd->LoadAd(AdService::Request{});
}

bool AdMobADS::RefuseWhileWaiting(const char* kind) {
    if (!waitingForAnswer_) return false;
    // Taking the request would replace the callbacks of the ad on screen: its answer would then
    // complete or fail the wrong caller.
    Log::Info(std::string("ADS: ") + kind + " request ignored: an ad is still waiting for its answer");
    return true;
}

void AdMobADS::ShowRewarded(std::function<void()> OnComplete, std::function<void()> OnError) {
    if (RefuseWhileWaiting("rewarded")) return;
    ServiceLog::Record("ads.ShowRewarded");
    // The other kind's completion is emptied, so the stored callbacks all belong to this request.
    CompleteAD = nullptr;
    CompleteADrewarded = std::move(OnComplete);
    FailAD = std::move(OnError);
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Set before Show, so an answer that comes during the call can still clear it.
        waitingForAnswer_ = true;
        rewardedAd->Show();
        return;
    }
    if (FailAD) {
        // The callback runs from a copy because it may itself request an ad, which would overwrite
        // FailAD while it is executing.
        auto fail = FailAD;
        fail();
    }
}

void AdMobADS::ShowInterstitial(std::function<void()> OnComplete, std::function<void()> OnError) {
    if (RefuseWhileWaiting("interstitial")) return;
    ServiceLog::Record("ads.ShowInterstitial");
    CompleteAD = std::move(OnComplete);
    CompleteADrewarded = nullptr;
    FailAD = std::move(OnError);
    if (interstitial && interstitial->IsLoaded()) {
        waitingForAnswer_ = true;
        interstitial->Show();
        return;
    }
    if (FailAD) {
        auto fail = FailAD;
        fail();
    }
}

void AdMobADS::AddViewToday() {
    PreferenceStore::Current().AddInt(PrefsName::limitADS, 1);
}

void AdMobADS::HandleOnAdLoaded() {
    Log::Info("HandleAdLoaded event received");
}

void AdMobADS::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdMobADS::HandleOnAdOpened() {
    Log::Info("HandleAdOpened event received");
    // A view is counted when the ad opens, so one closed early still uses up part of the day's
    // allowance. Both kinds add to the same count.
    AddViewToday();
}

void AdMobADS::HandleOnAdClosed() {
    Log::Info("HandleAdClosed event received");
    // Cleared before the completion runs, so that callback may request another ad without being
    // refused.
    waitingForAnswer_ = false;
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    RequestInterstitial();
    if (CompleteAD) {
        auto complete = CompleteAD;
        complete();
    }
}

void AdMobADS::HandleOnAdLeavingApplication() {
    Log::Info("HandleAdLeavingApplication event received");
}

void AdMobADS::HandleRewardedAdLoaded() {
    Log::Info("HandleRewardedAdLoaded event received");
}

void AdMobADS::HandleRewardedAdFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdMobADS::HandleRewardedAdOpening() {
    Log::Info("HandleRewardedAdOpening event received");
    AddViewToday();
}

void AdMobADS::HandleRewardedAdFailedToShow(const std::string& message) {
    Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    waitingForAnswer_ = false;
    if (FailAD) {
        auto fail = FailAD;
        fail();
    }
}

void AdMobADS::HandleRewardedAdClosed() {
    Log::Info("HandleRewardedAdClosed event received");
    waitingForAnswer_ = false;
    CreateAndLoadRewardedAd();
    // FailAD is still set only when no reward came first, because the reward handler empties it.
    // Closing early therefore reports a failure, while closing after the reward reports nothing
    // more.
    if (FailAD) {
        auto fail = FailAD;
        fail();
    }
}

void AdMobADS::HandleUserEarnedReward(const std::string& type, double amount) {
    Log::Info("HandleRewardedAdRewarded event received for " + AmountText(amount) + " " + type);
    // The completion is moved out and both fields are emptied before the call, so a repeated
    // reward event finds nothing to run and the close that follows reports no failure. The wait
    // flag stays set until that close, so new show requests are still refused in between.
    auto complete = std::move(CompleteADrewarded);
    CompleteADrewarded = nullptr;
    FailAD = nullptr;
    if (complete) complete();
}
