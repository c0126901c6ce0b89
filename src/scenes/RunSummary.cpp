#include "scenes/RunSummary.h"

#include "platform/SceneManager.h"

nlohmann::json RunSummary::Build(long long frames) {
    nlohmann::json j;
    j["scene"] = SceneManager::CurrentName();
    j["frames"] = frames;
    return j;
}
