/*
 * Leads a new player through two paused steps, with numStep as the state. OnCreate reads the
 * stored flag and a delayed routine opens step 1. After that, CompleteStep reports drive Step,
 * which fades out the first caption, brings in the second and finally clears the flag.
 */
#include "screens/Tutorial.h"

#include "core/BoolPrefs.h"
#include "core/GameController.h"
#include "core/PrefsName.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TermTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kDelay = 1.5f;          // seconds from the run's start to step 1
constexpr float kFadePerDrag = 0.004f;  // caption alpha lost per drag event; the hand loses twice that

void Pause() {
    if (GameController::instance) GameController::instance->Pause();
}
void UnPause() {
    if (GameController::instance) GameController::instance->UnPause();
}
void SetActive(Script* s, bool on) {
    if (s) s->object().SetActive(on);
}
}  // namespace

void Tutorial::CompleteStep() {
    if (instance) instance->Step();
}

void Tutorial::OnCreate() {
    // Static fields outlive a scene, so the count left by an earlier run is reset here.
    numStep = 0;
    instance = this;
    isTutorOn = BoolPrefs::GetBool(PrefsName::isTutorOn, true);
    if (isTutorOn) {
        SetActive(shot, false);
        SetActive(analogControler, false);
    }
    Log::Info(isTutorOn ? "True" : "False");
}

void Tutorial::OnFirstEnable() {
    StartRoutine(Delay());
}

Routine Tutorial::Delay() {
    co_await WaitSeconds{kDelay};
    CallTutorial();
}

void Tutorial::CallTutorial() {
    // With the tutorial off, numStep stays 0 and Step ignores every report.
    if (!isTutorOn) return;
    numStep += 1;
    Pause();
    ShowOrHideFirstStep(true);
    SetActive(analogControler, true);
}

void Tutorial::ShowOrHideFirstStep(bool state) {
    if (description) description->SetText(TermTable::Get("Tutorial/step1"));
    SetActive(handImage, state);
    SetActive(descriptionBack, state);
}

void Tutorial::ShowOrHidSecondtStep(bool state) {
    if (description) {
        description->SetText(TermTable::Get("Tutorial/step2"));
        // The fade of step 1 left the shared caption at alpha 0 or below, so it is made opaque
        // again.
        description->color = Color::White(1);
    }
    if (descriptionBack) descriptionBack->color = Color::White(1);
    SetActive(descriptionBack, state);
}

void Tutorial::GoToInvisibility(float speedToInvis) {
    // Not clamped: the alphas may go below 0, which is what ends the step.
    if (handImage) handImage->color = Color::White(handImage->color.a - 2 * speedToInvis);
    if (description) description->color = Color::White(description->color.a - speedToInvis);
    if (descriptionBack) descriptionBack->color = Color::White(descriptionBack->color.a - speedToInvis);
}

void Tutorial::Step() {
    if (numStep == 1) {
        UnPause();
        GoToInvisibility(kFadePerDrag);
        // A missing element counts as faded, so it cannot block the step. Starting from alpha 1,
        // the hand needs about 125 reports (1 / 0.008) and the caption about 250 (1 / 0.004), so
        // the caption decides.
        const bool handGone = !handImage || handImage->color.a <= 0;
        const bool captionGone = !description || description->color.a <= 0;
        if (handGone && captionGone) {
            numStep += 1;
            // The order matters: hiding step 1 also writes its text and switches off the shared
            // panel, and the next call sets both for step 2.
            ShowOrHideFirstStep(false);
            ShowOrHidSecondtStep(true);
            SetActive(shot, true);
            Pause();
        }
    } else if (numStep == 2) {
        UnPause();
        ShowOrHidSecondtStep(false);
        numStep += 1;
        // Stored only now, so a player who leaves earlier gets the tutorial again.
        BoolPrefs::SetBool(PrefsName::isTutorOn, false);
        isTutorOn = false;
        if (GameController::instance) GameController::instance->InitBonusButtons();
    }
}

void Tutorial::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Tutorial::~Tutorial() {
    if (instance == this) instance = nullptr;
}
