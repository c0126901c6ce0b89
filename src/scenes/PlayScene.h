#pragma once

#include <string>

/// The play scene ("play"): camera with the character's holder and the cursor, the road, the run
/// controller and the HUD canvas. Layout values live in PlayScene.cpp.
class PlayScene {
public:
    /// Loads the room templates the scene needs. False with `error` naming the file and the
    /// problem when they are missing or broken: the scene must not start then.
    static bool Prepare(std::string* error);
    /// The quick start: only the rooms a run opens with (the empty one and the easy tier) are
    /// read and checked before this returns; the others go on being read on worker threads, and
    /// a room is built only from a checked file. `RoomsSound` tells how that check ends.
    static bool PrepareOpening(std::string* error);
    /// False with `error` naming the files once the rooms being read turned out missing or
    /// broken; true while reading goes on (or, with `wait`, once it has ended) and all are sound.
    static bool RoomsSound(bool wait, std::string* error);
    /// Builds the scene's objects (registered as the builder of "play").
    static void Build();

    /// Half-height of the view in world units (the cursor band spans -5..3 inside it).
    static constexpr float viewHalfHeight = 5;
    /// Room width in world units; rooms have their origin at their centre.
    static constexpr float roomWidth = 28;
};
