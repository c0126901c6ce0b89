#pragma once

/// The game's sound effects, by the id `Sound` plays them under (the number in each clip's file
/// name, "sounds/sfx1_coin").
enum class SoundEffect : int {
    click = 0,    // a button
    pickup = 1,   // coin or crystal
    hit = 2,      // the cat takes damage
    health = 3,   // health pickup
    bad = 4,      // speed or a bad pickup
    powerUp = 5,  // magnet, slow time or shield
    shot = 6,     // the gun
};
