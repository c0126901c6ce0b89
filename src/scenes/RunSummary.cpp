/*
 * Gathers the state at the end of a run into one JSON object, from the scene manager, the run
 * controller, the preference store and the service log.
 */
#include "scenes/RunSummary.h"

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "core/PrefsName.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/ServiceLog.h"

nlohmann::json RunSummary::Build(long long frames) {
    nlohmann::json j;
    j["scene"] = SceneManager::CurrentName();
    j["frames"] = frames;
    j["isPause"] = GlobalValues::isPause;
    // Without a run controller these keys are absent rather than zero, so a reader must check for
    // them.
    if (GameController* run = GameController::instance) {
        j["distance"] = run->Distance();
        j["numRoom"] = run->NumRoom();
        j["speedGame"] = GameController::speedGame;
        j["speedCamPickup"] = GameController::speedCamPickup;
        j["speedSlow"] = GameController::speedSlow;
        j["curHP"] = run->CurHP();
        j["maxHP"] = run->MaxHP();
        j["moneyForLvl"] = run->MoneyForLvl();
        j["crystalForLvl"] = run->CrystalForLvl();
        j["state"] = run->StateName();
    }
    // The totals likewise appear only when a store exists; 0 is the fallback passed for a key that
    // has no value.
    if (PreferenceStore::HasCurrent()) {
        const auto& store = PreferenceStore::Current();
        j["Money"] = store.GetInt(PrefsName::money, 0);
        j["Crystal"] = store.GetInt(PrefsName::crystal, 0);
        j["Score"] = store.GetInt(PrefsName::score, 0);
        j["LimitADS"] = store.GetInt(PrefsName::limitADS, 0);
    }
    j["services"] = ServiceLog::Calls();
    return j;
}
