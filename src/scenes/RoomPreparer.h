#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Script.h"
#include "scenes/RoomBuilder.h"
#include "scenes/RoomLoader.h"

class GameController;
class SceneObject;

/// Makes the run's next rooms ahead of time, outside the scene, a few objects a frame, so that
/// the frame the camera calls for a room only puts a finished copy into the scene instead of
/// building every object and script of it. It keeps one copy of each template the next rooms can
/// be drawn from (the tiers of the next three room numbers), builds one copy at a time, and rests
/// in the frame that lays a room and the few after it (which start and free rooms). A copy holds exactly what
/// building it then would make and meets the engine only when it is laid (SceneObject::Adopt), so everything
/// the game sees (the order of scripts, boxes and sprites, the random draws of their creation) stays the
/// same. One per play scene, next to the run controller; copies not laid go with the scene.
class RoomPreparer : public Script {
public:
    /// The preparer of the current play scene (null outside a run).
    static RoomPreparer* Current() { return current_; }

    ~RoomPreparer() override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// The finished copy of `room`, taken out of the preparer, or null when none is ready.
    std::unique_ptr<SceneObject> Take(const RoomLoader::Room& room);
    /// Copies taken so far: the rooms this preparer's run laid from a copy made ahead.
    int64_t CopiesTaken() const { return taken_; }

    /// A copy takes about this many frames (and at least this many objects a frame are built).
    static constexpr int kFramesPerCopy = 16;
    static constexpr int kMinObjectsPerFrame = 4;
    /// Copies are kept of the templates of the next this-many rooms.
    static constexpr int kRoomsAhead = 3;
    /// Frames after laying a room (the frame itself included) in which no copy is worked on.
    static constexpr int kRestFrames = 8;

private:
    struct Copy {
        std::shared_ptr<const RoomLoader::Room> room;  // held: its address stays its own
        std::unique_ptr<RoomBuilder> building;
        std::unique_ptr<SceneObject> ready;
    };
    /// The next template whose copy to build for the run's coming rooms, or -1.
    int PickNext(const GameController& run, int numRoom);
    void DropAll();

    std::vector<Copy> copies_;  // by template id
    int working_ = -1;          // the template whose copy is being built
    int seenRoom_ = -1;         // the run's room count last frame
    int rest_ = 0;              // frames still to rest after a room was laid
    bool idle_ = false;         // every copy wanted is ready (until the next room is laid)
    int64_t taken_ = 0;
    static inline RoomPreparer* current_ = nullptr;
};
