/*
 * Settles a finished run and handles the ways out of its window. SetScore updates the store, fills
 * the labels and pays the haul once, keeping the amounts in the window. ShowADS passes AddReward
 * as the reward callback, and that pays the kept amounts again. OpenScene either loads the scene
 * directly or remembers its name for SceneOpen to load after an interstitial.
 */
#include "progression/ResultWindow.h"

#include <string>

#include "core/PrefsName.h"
#include "economy/Shop.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/ServiceLog.h"
#include "platform/TermTable.h"
#include "platform/port/ShareSheet.h"
#include "platform/ui/Text.h"
#include "services/AdMobADS.h"
#include "services/GameConfig.h"
#include "services/Leaderboard.h"

void ResultWindow::SetScore(int32_t result, int32_t _money, int32_t _cry) {
    auto& store = PreferenceStore::Current();
    // Both counters grow whether or not their quest kinds are among today's cards.
    store.AddInt(PrefsName::QuestProgressKey(QuestKind::distance), result);
    store.AddInt(PrefsName::QuestProgressKey(QuestKind::runs), 1);

    money = _money;
    cry = _cry;

    int32_t record = store.GetInt(PrefsName::score, 0);
    if (Leaderboard* board = Leaderboard::instance()) board->SendPost(result);

    // Strictly greater: equalling the record leaves the store alone and shows the plain "result"
    // title. A first run of 0 does the same, as an absent record reads as 0.
    if (record < result) {
        store.SetInt(PrefsName::score, result);
        if (header) header->SetTerm("new_record");
    } else {
        if (header) header->SetTerm("result");
    }

    if (scoreText) scoreText->SetText(std::to_string(result));
    if (moneyText) moneyText->SetText(std::to_string(money));
    if (cryText) cryText->SetText(std::to_string(cry));

    // Offered only when there is something to double, ads are allowed and the network is
    // reachable.
    if (adsBtn)
        adsBtn->SetActive((money > 0 || cry > 0) && AdMobADS::IsNotLimited() &&
                          Device::Current().IsNetworkReachable());

    Shop::AddCry(cry);
    Shop::AddGold(money);
}

void ResultWindow::ShowADS() {
    // Hidden before the other checks, so the button goes away even when no video can be shown.
    if (adsBtn) adsBtn->SetActive(false);
    if (!AdMobADS::IsNotLimited()) return;
    if (AdMobADS* ads = AdMobADS::instance()) ads->ShowRewarded(Bind(&ResultWindow::AddReward), nullptr);
}

void ResultWindow::AddReward() {
    Shop::AddCry(cry);
    Shop::AddGold(money);
    // Shows the doubled haul, 40 as 80, while money itself stays 40, the amount of a single
    // credit.
    if (moneyText) moneyText->SetText(std::to_string(PreferenceStore::SaturatingAdd(money, money)));
    if (cryText) cryText->SetText(std::to_string(PreferenceStore::SaturatingAdd(cry, cry)));
    if (adsBtn) adsBtn->SetActive(false);
}

void ResultWindow::OpenScene(const std::string& _name) {
    sceneName = _name;
    numberGame += 1;
    // Departures one and two load directly; the third makes the count 3 and resets it to 0, even
    // if ads are limited or there is no ad instance.
    if (numberGame > 2) {
        numberGame = 0;
        if (AdMobADS::IsNotLimited()) {
            if (AdMobADS* ads = AdMobADS::instance()) {
                // Used for both outcomes of the interstitial, so the scene loads either way; the
                // return below keeps it from also loading at once.
                auto open = Bind(&ResultWindow::SceneOpen);
                ads->ShowInterstitial(open, open);
                return;
            }
        }
    }
    SceneManager::Load(_name);
}

void ResultWindow::SceneOpen() {
    SceneManager::Load(sceneName);
}

void ResultWindow::Share() {
    std::string text =
        TermTable::Format(TermTable::Get("share"), scoreText ? scoreText->text : std::string());
    const Device& device = Device::Current();
    if (!device.IsMobile()) {
        Log::Info(device.PackageId());
        return;
    }
    // A sheet set in the layout takes precedence over the platform's current one.
    ShareSheet* sheet = nativeShare ? nativeShare : ShareSheet::Current();
    if (!sheet) {
        Log::Error("SHARE: no share sheet is installed");
        return;
    }
    ServiceLog::Record("share.Open");
    ShareSheet::Content content;
    content.text = text;
    content.url = "https://" + GameConfig::StoreHost() + "/store/apps/details?id=" + device.PackageId();
    sheet->Open(content);
}
