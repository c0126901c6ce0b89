/*
 * Forwards prefab registration and lookup by name to the engine that Engine::Get() returns.
 */
#include "platform/Prefab.h"

#include "engine/Engine.h"

void Prefab::Register(const std::string& name, Builder builder) {
    Engine::Get().RegisterPrefab(name, std::move(builder));
}
Prefab Prefab::Find(const std::string& name) {
    return Engine::Get().FindPrefab(name);
}
