#include "scenes/GameScenes.h"

#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "scenes/HazardPrefabs.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayScene.h"
#include "scenes/ServicePrefabs.h"
#include "screens/Sound.h"

void GameScenes::RegisterAll() {
    // The music starts with the first scene and plays on across scene loads.
    SceneManager::Register("menu", [] {
        Sound::instance();
        MenuScene::Build();
    });
    SceneManager::Register("play", [] {
        Sound::instance();
        PlayScene::Build();
    });
    Prefab::Register("Sound", &Sound::Build);
    ServicePrefabs::RegisterAll();
    HazardPrefabs::RegisterAll();
}
