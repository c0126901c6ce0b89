/*
 * Forwards the scene name unchanged to SceneManager, keeping no state.
 */
#include "progression/SceneLoader.h"

#include "platform/SceneManager.h"

void SceneLoader::Load(const std::string& nameScene) {
    SceneManager::Load(nameScene);
}
