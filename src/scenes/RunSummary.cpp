#include "scenes/RunSummary.h"

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/SceneManager.h"

nlohmann::json RunSummary::Build(long long frames) {
    nlohmann::json j;
    j["scene"] = SceneManager::CurrentName();
    j["frames"] = frames;
    j["isPause"] = GlobalValues::isPause;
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
    return j;
}
