/*
 * Gives the run tests a complete but minimal scene and puts shared state back afterwards. The
 * constructor installs the recording audio output, seeds the random source and clears the pause
 * flag; Build() then creates the objects, wires them into the controller and steps one frame.
 * After that, tests move the run on with PassMiddleRoom() or StepSeconds() and read the recorded
 * clips through Effects() and Music(). Tests that need only the engine and audio can leave Build()
 * out, but the object pointers then stay null.
 */
#pragma once

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GlobalValues.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/SpriteRenderer.h"
#include "scenes/RoomLoader.h"
#include "screens/Sound.h"
#include "tests/engine/EngineFixture.h"
#include "world/CharColider.h"
#include "world/Character.h"
#include "world/CharacterLayer.h"
#include "world/Magnitude.h"

/// A small run: camera, road, a character with one skin, shield, magnet zone and overlay, and a
/// run controller whose room templates (one per id) are empty objects named "room<id>".
struct RunFixture : EngineFixture {
    RecordingAudioOutput audio{false};
    SceneObject* cam = nullptr;
    SceneObject* road = nullptr;
    SceneObject* cursor = nullptr;
    SceneObject* skin = nullptr;
    SpriteRenderer* skinSprite = nullptr;
    Character* character = nullptr;
    GameController* run = nullptr;

    // A fixed seed makes the random choices repeatable; tests that want other room sequences pass
    // their own.
    explicit RunFixture(uint64_t seed = 7) {
        AudioOutput::SetCurrent(&audio);
        Random::Seed(seed);
        GlobalValues::isPause = false;
    }
    ~RunFixture() {
        // The engine belongs to the base class, which is destroyed after this struct's members.
        // Dropping it here ends its audio sources while `audio` still exists.
        engine.reset();
        AudioOutput::SetCurrent(nullptr);  // after the engine, whose sources still talk to it
        GlobalValues::isPause = false;
        // These factors are static and would otherwise carry over into the next test in the same
        // process.
        GameController::speedGame = GameController::speedCamPickup = GameController::speedSlow = 1;
        GameController::badSensitivity = GameController::reverseControl = 1;
    }

    /// Builds the objects and steps one frame, so creation and first enable have run.
    void Build() {
        cam = SceneObject::Create("cam");
        road = SceneObject::Create("road");
        // The holder hangs under the camera, so the character and cursor travel with it when
        // PassMiddleRoom() moves the camera. The road is a separate root and stays where it is.
        SceneObject* holder = SceneObject::Create("holder", cam);
        cursor = SceneObject::Create("cursor", holder);
        SceneObject* body = SceneObject::Create("character", holder);
        character = body->AddScript<Character>();
        character->cursor = cursor;
        auto* bodyBox = body->AddScript<Collider>();
        bodyBox->SetCategory(Collider::Character);
        character->charColider = body->AddScript<CharColider>();

        skin = SceneObject::Create("skin0", body);
        skinSprite = skin->AddScript<SpriteRenderer>();
        auto* skinAnimator = skin->AddScript<Animator>();
        skinAnimator->target = skinSprite;
        auto* layer = skin->AddScript<CharacterLayer>();
        layer->spriteElement.push_back({skinSprite, 2});
        character->skinCat = {skin};

        // The magnet zone, shield, speed object and overlay all start switched off, so a test that
        // finds one active knows the run turned it on.
        SceneObject* zone = SceneObject::Create("magnet", body);
        character->magnit = zone->AddScript<Magnitude>();
        zone->SetActive(false);
        SceneObject* shieldObj = SceneObject::Create("shield", body);
        auto* shieldSprite = shieldObj->AddScript<SpriteRenderer>();
        character->shield = shieldObj->AddScript<Animator>();
        character->shield->target = shieldSprite;
        character->shield->autoPlay = false;
        AnimationClip blink;
        blink.name = "Shield";
        // Two colours at 8 frames per second make one full blink last a quarter of a second.
        blink.colors = {Color::White(1), Color::White(0.3f)};
        blink.fps = 8;
        character->shield->clips.push_back(std::move(blink));
        shieldObj->SetActive(false);
        character->upSpeed = SceneObject::Create("speed", body);
        character->upSpeed->SetActive(false);
        character->badScreenEffect = SceneObject::Create("overlay", cam);
        character->badScreenEffect->SetActive(false);

        SceneObject* runObj = SceneObject::Create("run");
        this->run = runObj->AddScript<GameController>();
        // The controller's fields have to be filled before the Step() at the end, because that
        // frame runs its creation.
        this->run->cam = cam;
        this->run->road = road;
        this->run->character = character;
        // Room spacing; the tests' expected positions use the same 28.
        this->run->deltaSpawn = 28;
        for (int id = 0; id < RoomLoader::roomCount; ++id)
            this->run->rooms.emplace_back("room" + std::to_string(id), [id](SceneObject* parent) {
                // `id` is captured by value because the template is called long after the loop has
                // ended. The name carries the id so that RoomId() can read it back.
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
        // Needs the three live rooms that Build() leaves. On the first call the middle one is at x
        // = 28, so the camera goes to 28.5; y and z are kept.
        SceneObject* middle = run->CreatedRooms()[1].get();
        Vec3 p = cam->worldPosition();
        cam->SetWorldPosition({middle->worldPosition().x + 0.5f, p.y, p.z});
        Step();
    }

    /// Clips of the effects played so far, in order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& p : audio.played())
            if (p.kind == AudioSource::Kind::Effects) out.push_back(p.clip);
        return out;
    }
    std::vector<std::string> Music() const {
        std::vector<std::string> out;
        for (const auto& p : audio.played())
            if (p.kind == AudioSource::Kind::Music) out.push_back(p.clip);
        return out;
    }

    // Counts 60 frames to a second. Adding 0.5 rounds to the nearest frame, since the cast alone
    // would lose one when the product lands just under a whole number.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
