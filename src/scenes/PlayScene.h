#pragma once

#include <string>

/// The play scene ("play"): camera with the character's holder and the cursor, the road, the run
/// controller and the HUD canvas. Layout values live in PlayScene.cpp.
class PlayScene {
public:
    /// Loads the room templates the scene needs. False with `error` naming the file and the
    /// problem when they are missing or broken: the scene must not start then.
    static bool Prepare(std::string* error);
    /// Builds the scene's objects (registered as the builder of "play").
    static void Build();

    /// Half-height of the view in world units (the cursor band spans -5..3 inside it).
    static constexpr float viewHalfHeight = 5;
    /// Room width in world units; rooms have their origin at their centre.
    static constexpr float roomWidth = 28;
};
