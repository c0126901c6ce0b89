#include "services/ADSWindow.h"

#include "core/GameController.h"
#include "core/PrefsName.h"
#include "platform/Device.h"
#include "platform/FrameClock.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AdMobADS.h"

void ADSWindow::OnCreate() {
    if (fill) fill->fillAmount = 1;
    OnShow = [this] { StartTimer(); };
}

void ADSWindow::StartTimer() {
    if (btnADS)
        btnADS->object().SetActive(AdMobADS::IsNotLimited() && Device::Current().IsNetworkReachable());
    if (btnCry) btnCry->object().SetActive(PreferenceStore::Current().GetInt(PrefsName::crystal, 0) > 0);
    SetChoiceOpen(true);
    isActiveTimer = true;
    time = baseTime;
}

void ADSWindow::OnUpdate() {
    if (!isActiveTimer) return;
    if (time > 0) {
        time -= FrameClock::deltaTime;
        // The last step may go slightly below 0; the image clamps what it draws.
        if (fill) fill->fillAmount = time / baseTime;
    } else {
        if (fill) fill->fillAmount = 0;
        isActiveTimer = false;
        CloseAndShowResult();
    }
}

void ADSWindow::SetChoiceOpen(bool open) {
    choiceOpen_ = open;
    if (btnADS) btnADS->SetInteractable(open);
    if (btnCry) btnCry->SetInteractable(open);
}

void ADSWindow::ViewADS() {
    if (!choiceOpen_ || !AdMobADS::IsNotLimited()) return;
    // The first tap decides: a second tap on either button, while the video plays or before the
    // offer has shrunk away, would otherwise end the offer a second time (a second continue or a
    // second crediting of the run).
    SetChoiceOpen(false);
    isActiveTimer = false;
    AdMobADS* ads = AdMobADS::instance();
    auto onError = Bind(&ADSWindow::CloseAndShowResult);
    if (!ads) {
        onError();
        return;
    }
    // The controller may be gone by the time the video ends (scene left): look it up then.
    ads->ShowRewarded(
        [alive = std::weak_ptr<bool>(aliveToken())] {
            auto a = alive.lock();
            if (a && *a && GameController::instance) GameController::instance->ResumeGame();
        },
        onError);
}

void ADSWindow::ViewCry() {
    if (!choiceOpen_) return;
    SetChoiceOpen(false);
    auto& store = PreferenceStore::Current();
    int32_t balance = store.GetInt(PrefsName::crystal, 0);
    if (balance > 0) store.SetInt(PrefsName::crystal, balance - 1);
    if (GameController::instance) GameController::instance->ResumeGame();
}

void ADSWindow::CloseAndShowResult() {
    SetChoiceOpen(false);
    object().SetActive(false);
    if (GameController::instance) GameController::instance->ShowResult();
}
