#include "scenes/GameScenes.h"

#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "scenes/HazardPrefabs.h"
#include "scenes/PlayScene.h"
#include "screens/Sound.h"

void GameScenes::RegisterAll() {
    SceneManager::Register("menu", [] { SceneObject::Create("Menu"); });
    SceneManager::Register("play", &PlayScene::Build);
    Prefab::Register("Sound", &Sound::Build);
    HazardPrefabs::RegisterAll();
}
