#pragma once

#include <cstdint>
#include <string>

#include "screens/ModalWindow.h"

class SceneLoader;
class SceneObject;
class ShareSheet;
class Text;

/// The end of a run: credits the run's coins and crystals, keeps the best distance, posts the
/// distance, feeds the distance and runs quest counters, and offers a doubled haul by video, a
/// share, and leaving (every third departure after an interstitial while ads are allowed).
class ResultWindow : public ModalWindow {
public:
    // Layout values.
    Text* scoreText = nullptr;
    Text* moneyText = nullptr;
    Text* cryText = nullptr;
    Text* header = nullptr;             // bound to the term "new_record" or "result"
    SceneObject* adsBtn = nullptr;      // the double-reward button
    ShareSheet* nativeShare = nullptr;  // empty: the platform's current share sheet
    SceneLoader* sceneLoader = nullptr;

    /// Departures from result windows since the last interstitial opportunity (process-wide).
    static inline int32_t numberGame = 0;

    /// Called once by the run controller after opening the window: credits and records the run.
    void SetScore(int32_t result, int32_t _money, int32_t _cry);
    /// Double-reward button.
    void ShowADS();
    /// The video's reward: the haul is credited a second time.
    void AddReward();
    /// Leave buttons: load `_name`, on every third departure after an interstitial.
    void OpenScene(const std::string& _name);
    /// The interstitial's end (closed or not shown): loads the chosen scene.
    void SceneOpen();
    /// Share button: the share text with the store link through the share sheet.
    void Share();

    int32_t Money() const { return money; }
    int32_t Cry() const { return cry; }

private:
    int32_t money = 0;
    int32_t cry = 0;
    std::string sceneName;
};
