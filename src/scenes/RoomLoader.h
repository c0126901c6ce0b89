#pragma once

#include <string>
#include <vector>

#include "platform/Prefab.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "world/TypeBonus.h"

/// Reads the room templates (Tiled JSON maps, assets/rooms/room_NN.tmj) and turns each into a
/// Prefab that builds a fresh copy of the room. A file that breaks the format is refused with an
/// error naming the file and the object; the game must not start with a broken room.
/// Room space: 28 × 10 units, origin at the centre, y up; 32 px = 1 unit.
class RoomLoader {
public:
    /// One action of a trigger's list.
    struct Action {
        enum class Kind {
            ActivateMoteEnemysMove,
            ActivateEnemysMoveWithDelay,
            CallInvestigator,
            CallOilDrone,
            StartMove
        };
        Kind kind = Kind::CallInvestigator;
        float seconds = 0;  // ActivateEnemysMoveWithDelay
        int objectId = 0;   // StartMove
    };

    /// One laid-out object, in room units, with its properties checked and defaults applied.
    struct Object {
        int id = 0;
        std::string cls;  // Obstacle, Laser, Bonus, Oil, Mover, EdgeDrone, Trigger
        std::string name;
        Vec2 position;       // centre
        Vec2 size;           // width, height before rotation
        float rotation = 0;  // degrees, counter-clockwise (the game's sense)
        Vec2 boundsMin;      // axis-aligned box around the turned rectangle
        Vec2 boundsMax;

        float damage = 0;
        bool isRegularSpawn = true;
        std::string sprite;                 // Obstacle: crate|vent|antenna|barrier; Mover: mine by default
        float timeMax = 1;                  // Laser
        bool isActive = false;              // Laser
        TypeBonus type = TypeBonus::money;  // Bonus
        Vec3 direction;                     // Mover, EdgeDrone (dirX, dirY)
        float speed = 1;
        bool isWave = false;
        float timeWave = 1;
        float delayTimeWave = 0;
        float maxLifeTime = 20;  // Mover 20, EdgeDrone 25
        float timeAttack = 10;   // EdgeDrone
        bool isActivate = false;
        std::vector<Action> actions;  // Trigger
        std::vector<int> movers;      // Trigger: Mover object ids
    };

    struct Room {
        int id = 0;
        std::string tier;  // empty, easy, medium, medium-hard, hard, hard-expert, ...
        std::string file;  // file name, for messages
        std::vector<Object> objects;
    };

    static constexpr int roomCount = 44;
    static constexpr float pixelsPerUnit = 32;
    static constexpr float roomWidth = 28;
    static constexpr float roomHeight = 10;

    /// The NN of a room file's name "room_NN.tmj", or -1 for any other name.
    static int FileNumber(const std::string& name);
    /// Problems one per line, as the loaders report them.
    static std::string JoinLines(const std::vector<std::string>& lines);
    /// Reads and checks one file. False with `error` = "FILE: object N (Class): problem".
    static bool LoadFile(const std::string& path, Room& room, std::string& error);
    /// Reads every room_NN.tmj of a folder (on several threads: see RoomLibrary); ids 0..43 must
    /// each appear once. Rooms come back indexed by id. Other files (the Tiled project) are ignored.
    static bool LoadFolder(const std::string& folder, std::vector<Room>& rooms, std::string& error);
    /// A template that builds a copy of the room: a root object with one child per laid object.
    static Prefab MakePrefab(const Room& room);
    /// LoadFolder + MakePrefab for each room, indexed by id (the run controller's `rooms`).
    static bool LoadRooms(const std::string& folder, std::vector<Prefab>& rooms, std::string& error);
};
