#pragma once

/// The menu scene ("menu"): a play button and the leaderboard cup.
class MenuScene {
public:
    /// Builds the scene's objects (registered as the builder of "menu").
    static void Build();
};
