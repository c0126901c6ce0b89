#include "scenes/GameScenes.h"

#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "scenes/HazardPrefabs.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayScene.h"
#include "scenes/ServicePrefabs.h"
#include "screens/Sound.h"

void GameScenes::RegisterAll() {
    SceneManager::Register("menu", &MenuScene::Build);
    SceneManager::Register("play", &PlayScene::Build);
    Prefab::Register("Sound", &Sound::Build);
    ServicePrefabs::RegisterAll();
    HazardPrefabs::RegisterAll();
}
