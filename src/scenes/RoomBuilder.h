#pragma once

#include <memory>

#include "scenes/RoomLoader.h"

class SceneObject;

/// Builds a copy of a checked room: a root object named room_NN with one child per laid object,
/// each made by the builder of its class (a table from class to builder), and the triggers
/// wired to the movers and drones they wake once every object exists.
/// A copy can be built at once into the scene (Build), or outside it a few objects at a time
/// (a builder object: Continue until it is complete, then TakeCopy and SceneObject::Adopt); both
/// make the same objects with the same scripts and values in the same order.
class RoomBuilder {
public:
    static SceneObject* Build(const RoomLoader::Room& room, SceneObject* parent);

    /// Starts a copy outside the scene. `room` must outlive the builder.
    explicit RoomBuilder(const RoomLoader::Room& room);
    ~RoomBuilder();
    RoomBuilder(const RoomBuilder&) = delete;
    RoomBuilder& operator=(const RoomBuilder&) = delete;

    /// Builds up to `budget` more objects, lowering it by as many; true once the copy is complete.
    bool Continue(int& budget);
    /// The complete copy (null before Continue returned true, or once taken).
    std::unique_ptr<SceneObject> TakeCopy();

    /// What the class builders leave for the triggers (defined with them).
    struct Wiring;

private:
    RoomBuilder(const RoomLoader::Room& room, SceneObject* root);
    void BuildObject(const RoomLoader::Object& def);

    const RoomLoader::Room& room_;
    std::unique_ptr<SceneObject> detached_;  // the copy's root while it is built outside the scene
    SceneObject* root_ = nullptr;
    std::unique_ptr<Wiring> wiring_;
    size_t next_ = 0;  // the next object of room_.objects to build
    bool complete_ = false;
};
