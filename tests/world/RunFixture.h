#pragma once

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "platform/Animator.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "screens/Sound.h"
#include "tests/engine/EngineFixture.h"
#include "world/CharColider.h"
#include "world/Character.h"
#include "world/CharacterLayer.h"
#include "world/Magnitude.h"

/// Remembers every effect clip played, in order (the headless output keeps no sound).
class EffectRecorder : public AudioOutput {
public:
    std::vector<std::string> played;  // effects
    std::vector<std::string> music;
    void Play(const AudioSource& s) override {
        (s.kind == AudioSource::Kind::Effects ? played : music).push_back(s.clip);
    }
    void Pause(const AudioSource&) override {}
    void Stop(const AudioSource&) override {}
    void VolumeChanged(const AudioSource&) override {}
    bool IsPlaying(const AudioSource&) const override { return false; }
};

/// A small run: camera, road, a character with one skin, shield, magnet zone and overlay, and a
/// run controller whose 26 room templates are empty objects named "room<id>".
struct RunFixture : EngineFixture {
    EffectRecorder audio;
    SceneObject* cam = nullptr;
    SceneObject* road = nullptr;
    SceneObject* cursor = nullptr;
    SceneObject* skin = nullptr;
    SpriteRenderer* skinSprite = nullptr;
    Character* character = nullptr;
    GameController* run = nullptr;

    explicit RunFixture(uint64_t seed = 7) {
        AudioOutput::SetCurrent(&audio);
        Random::Seed(seed);
        GlobalValues::isPause = false;
    }
    ~RunFixture() {
        engine.reset();
        AudioOutput::SetCurrent(nullptr);
        GlobalValues::isPause = false;
        GameController::speedGame = GameController::speedCamPickup = GameController::speedSlow = 1;
        GameController::badSensitivity = GameController::reverseControl = 1;
    }

    /// Builds the objects and steps one frame, so creation and first enable have run.
    void Build() {
        cam = SceneObject::Create("cam");
        road = SceneObject::Create("road");
        SceneObject* holder = SceneObject::Create("holder", cam);
        cursor = SceneObject::Create("cursor", holder);
        SceneObject* body = SceneObject::Create("character", holder);
        character = body->AddScript<Character>();
        character->cursor = cursor;
        auto* bodyBox = body->AddScript<Collider>();
        bodyBox->category = Collider::Character;
        character->charColider = body->AddScript<CharColider>();

        skin = SceneObject::Create("skin0", body);
        skinSprite = skin->AddScript<SpriteRenderer>();
        auto* run = skin->AddScript<Animator>();
        run->target = skinSprite;
        auto* layer = skin->AddScript<CharacterLayer>();
        layer->spriteElement.push_back({skinSprite, 2});
        character->skinCat = {skin};

        SceneObject* zone = SceneObject::Create("magnet", body);
        character->magnit = zone->AddScript<Magnitude>();
        zone->SetActive(false);
        SceneObject* shieldObj = SceneObject::Create("shield", body);
        auto* shieldSprite = shieldObj->AddScript<SpriteRenderer>();
        character->shield = shieldObj->AddScript<Animator>();
        character->shield->target = shieldSprite;
        character->shield->autoPlay = false;
        character->shield->clips.push_back(
            {"Shield", {}, {Color::White(1), Color::White(0.3f)}, 8, true, {}});
        shieldObj->SetActive(false);
        character->upSpeed = SceneObject::Create("speed", body);
        character->upSpeed->SetActive(false);
        character->badScreenEffect = SceneObject::Create("overlay", cam);
        character->badScreenEffect->SetActive(false);

        SceneObject* runObj = SceneObject::Create("run");
        this->run = runObj->AddScript<GameController>();
        this->run->cam = cam;
        this->run->road = road;
        this->run->character = character;
        this->run->deltaSpawn = 28;
        for (int id = 0; id < 26; ++id)
            this->run->rooms.emplace_back("room" + std::to_string(id), [id](SceneObject* parent) {
                return SceneObject::Create("room" + std::to_string(id), parent);
            });
        for (const char* kind : {"money", "crystal", "health", "magnit", "speed", "time", "invulnerability",
                                 "reversecontrol", "badcontrol"})
            this->run->bonusSprite.push_back(std::string("world/bonus_") + kind);
        Step();
    }

    /// Template id of a live room object.
    static int RoomId(const SceneObject* room) { return std::stoi(room->name().substr(4)); }

    /// Moves the camera just past the middle live room and steps one frame: one new room.
    void PassMiddleRoom() {
        SceneObject* middle = run->CreatedRooms()[1].get();
        Vec3 p = cam->worldPosition();
        cam->SetWorldPosition({middle->worldPosition().x + 0.5f, p.y, p.z});
        Step();
    }

    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
