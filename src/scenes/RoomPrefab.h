#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Prefab.h"
#include "scenes/RoomLoader.h"

class SceneObject;

/// The builder of a room template. It builds from its room's checked definition, or puts into the
/// scene the copy the run's RoomPreparer made of it ahead of time, which holds the same objects.
class RoomPrefab {
public:
    /// The template's room; `wait`: until its file is read (null when it is missing or broken),
    /// otherwise only if it is read by now.
    using Source = std::function<std::shared_ptr<const RoomLoader::Room>(bool wait)>;

    explicit RoomPrefab(Source source) : source_(std::move(source)) {}
    SceneObject* operator()(SceneObject* parent) const;
    /// The room, without waiting for its file (null while it is not read).
    std::shared_ptr<const RoomLoader::Room> Peek() const { return source_(false); }

    static Prefab Make(std::string name, Source source);
    /// The room builder behind a template, or null for a template of another kind.
    static const RoomPrefab* Of(const Prefab& prefab) { return prefab.builderAs<RoomPrefab>(); }

private:
    Source source_;
};
