/*
 * Lays a room by asking the source for its definition, waiting for the file if needed, then adopts
 * a copy made ahead or, when none is ready, builds the objects on the spot.
 */
#include "scenes/RoomPrefab.h"

#include "platform/SceneObject.h"
#include "scenes/RoomBuilder.h"
#include "scenes/RoomPreparer.h"

SceneObject* RoomPrefab::operator()(SceneObject* parent) const {
    std::shared_ptr<const RoomLoader::Room> room = source_(true);
    if (!room) return nullptr;
    if (RoomPreparer* preparer = RoomPreparer::Current())
        if (std::unique_ptr<SceneObject> copy = preparer->Take(*room))
            return SceneObject::Adopt(std::move(copy), parent);
    return RoomBuilder::Build(*room, parent);
}

Prefab RoomPrefab::Make(std::string name, Source source) {
    return Prefab(std::move(name), RoomPrefab(std::move(source)));
}
