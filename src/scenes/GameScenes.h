#pragma once

/// Registers every scene ("menu", "play") and the named templates the game spawns.
class GameScenes {
public:
    static void RegisterAll();
};
