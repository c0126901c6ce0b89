#include "scenes/GameScenes.h"

#include "platform/SceneManager.h"
#include "platform/SceneObject.h"

void GameScenes::RegisterAll() {
    SceneManager::Register("menu", [] { SceneObject::Create("Menu"); });
    SceneManager::Register("play", [] { SceneObject::Create("Play"); });
}
