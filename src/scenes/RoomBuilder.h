#pragma once

#include "scenes/RoomLoader.h"

class SceneObject;

/// Builds a copy of a checked room: a root object named room_NN with one child per laid object,
/// each made by the builder of its class (a table from class to builder), and the triggers
/// wired to the movers and drones they wake once every object exists.
class RoomBuilder {
public:
    static SceneObject* Build(const RoomLoader::Room& room, SceneObject* parent);
};
