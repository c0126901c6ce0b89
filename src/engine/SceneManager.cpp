/*
 * Passes scene registration, lookup, load requests and the current name straight to the one Engine
 * instance, keeping no state of its own here.
 */
#include "platform/SceneManager.h"

#include "engine/Engine.h"

void SceneManager::Register(const std::string& name, Builder builder) {
    Engine::Get().RegisterScene(name, std::move(builder));
}
bool SceneManager::Exists(const std::string& name) {
    return Engine::Get().SceneExists(name);
}
void SceneManager::Load(const std::string& name) {
    Engine::Get().RequestSceneLoad(name);
}
const std::string& SceneManager::CurrentName() {
    return Engine::Get().currentScene();
}
