/*
 * Generates one room template per room id, filled with a fixed cycle of object kinds at random
 * places. Kind, size and motion follow from the object's index alone, and only positions are
 * random. One generator runs through all rooms in turn, so a different object count also shifts
 * the positions in later rooms.
 */
#include "bench/MixedRooms.h"

#include <random>
#include <string>

#include "scenes/RoomLoader.h"

std::vector<Prefab> MixedRooms::Make(int objectsPerRoom, uint32_t seed) {
    std::vector<Prefab> out;
    std::mt19937 rng(seed);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Keeps object centres one unit inside the room's side edges.
    const float halfWidth = RoomLoader::roomWidth / 2 - 1;
    for (int id = 0; id < RoomLoader::roomCount; ++id) {
        RoomLoader::Room room;
        room.id = id;
        room.tier = "hard";
        room.file = "mixed_" + std::to_string(id);
        for (int i = 0; i < objectsPerRoom; ++i) {
            RoomLoader::Object o;
            o.id = i + 1;
            o.position = {uniform(-halfWidth, halfWidth), uniform(-4.5f, 2.5f)};
            o.damage = 10;
            // Each run of 11 indices is one full mix; a count that is no multiple of 11 ends in a
            // partial one.
            switch (i % 11) {
                case 0:
                case 1:
                case 2:
                case 3: {
                    static const char* const kSprites[] = {"crate", "vent", "antenna", "barrier"};
                    o.cls = "Obstacle";
                    // Four consecutive indices give each sprite once per mix, in a shifting order:
                    // 0 to 3 start with the crate, 11 to 14 with the barrier.
                    o.sprite = kSprites[i % 4];
                    o.size = o.sprite == "antenna" ? Vec2{0.6f, 2} : Vec2{1.2f, 1.2f};
                    break;
                }
                case 4:
                    o.cls = "Laser";
                    // Index 4 is a wide laser that starts active, 15 a tall one that starts
                    // inactive, and so on in turn.
                    o.size = i % 2 ? Vec2{0.4f, 3} : Vec2{3, 0.4f};
                    o.timeMax = 1;
                    o.isActive = (i / 11) % 2 == 0;
                    break;
                case 5:
                case 6:
                    o.cls = "Mover";
                    o.sprite = "mine";
                    o.size = {1, 1};
                    // The two movers of a mix start in opposite directions: 5 goes up, 6 down.
                    o.direction = {0, i % 2 ? 1.0f : -1.0f, 0};
                    o.isWave = true;
                    o.timeWave = 1;
                    o.isActivate = true;
                    break;
                case 7:
                case 8:
                case 9:
                    o.cls = "Bonus";
                    o.type = TypeBonus::money;
                    o.size = {0.8f, 0.8f};
                    break;
                default:
                    o.cls = "Bonus";
                    o.type = TypeBonus::crystal;
                    o.size = {0.8f, 0.8f};
                    break;
            }
            // The position is the centre, so the bounds reach half the size to either side.
            o.boundsMin = o.position - o.size * 0.5f;
            o.boundsMax = o.position + o.size * 0.5f;
            room.objects.push_back(o);
        }
        out.push_back(RoomLoader::MakePrefab(room));
    }
    return out;
}
