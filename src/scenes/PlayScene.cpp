#include "scenes/PlayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "controls/ButtonsBonus.h"
#include "core/GameController.h"
#include "core/HealthBar.h"
#include "core/RoomTiers.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world2d/AnimationClip.h"
#include "platform/world2d/Animator.h"
#include "platform/world2d/Camera.h"
#include "platform/world2d/Collider.h"
#include "platform/world2d/RainEffect.h"
#include "platform/world2d/SpriteRenderer.h"
#include "scenes/ControlsLayout.h"
#include "scenes/HazardPrefabs.h"
#include "scenes/RoomLibrary.h"
#include "scenes/RoomLoader.h"
#include "scenes/RoomPreparer.h"
#include "scenes/SceneParts.h"
#include "scenes/TutorialLayout.h"
#include "scenes/WindowsLayout.h"
#include "screens/DebugScreen.h"
#include "world/CameraController.h"
#include "world/CharColider.h"
#include "world/Character.h"
#include "world/CharacterLayer.h"
#include "world/Gun.h"
#include "world/Magnitude.h"
#include "world/Parallax.h"
#include "world/ViewCover.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Layout values

constexpr int kSkinCount = 11;
constexpr int kRunFrames = 6;
constexpr float kRunFps = 12;
constexpr float kCameraSpeed = 7;           // world units per second before the speed factors
constexpr float kViewWidth = 17.78f;        // world units across a 16:9 view (the overlay's art)
constexpr Vec3 kCharacterStart{-4, -1, 0};  // camera space, inside the cursor band
constexpr Vec2 kCharacterBox{1.2f, 1.0f};
constexpr Vec2 kSkinSize{1.4f, 1.1f};  // the cat art is 140 x 110 at 100 per unit
constexpr float kMagnetZoneSize = 6;
constexpr Vec2 kShieldSize{1.8f, 1.8f};
constexpr Vec2 kSpeedTrailSize{1.6f, 0.9f};
constexpr Vec3 kSpeedTrailOffset{-1.0f, 0, 0};
constexpr Vec3 kGunOffset{0.7f, -0.05f, 0};
constexpr int kOverlayOrder = 900;  // over every world sprite

constexpr const char* kBonusNames[] = {"money", "crystal",         "health",         "magnit",    "speed",
                                       "time",  "invulnerability", "reversecontrol", "badcontrol"};

/// The room templates, read once per assets folder (again after a failed reading: the files may
/// have been mended).
struct LoadedRooms {
    std::shared_ptr<RoomLibrary> library;
    std::vector<Prefab> rooms;
};
LoadedRooms& Rooms() {
    static LoadedRooms loaded;
    return loaded;
}

// ---------------------------------------------------------------------------------------------
// Small builders

/// A UI rectangle: anchored at `anchor` of its parent with its pivot on the same corner, offset
/// by `pos` canvas units.
SceneObject* UiRect(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    return RectTransform::CreateAnchored(name, parent, anchor, pos, size);
}

/// A rectangle that fills its parent.
SceneObject* UiStretch(const std::string& name, SceneObject* parent) {
    return RectTransform::CreateStretched(name, parent);
}

Text* AddLabel(SceneObject* o, int fontSize, Text::Align align) {
    auto* t = o->AddScript<Text>();
    t->fontSize = fontSize;
    t->bold = true;
    t->align = align;
    t->raycastTarget = false;
    t->bestFit = true;  // a long number shrinks rather than running out of its place
    t->singleLine = true;
    t->minFontSize = fontSize / 2;
    t->SetText("0");
    return t;
}

// ---------------------------------------------------------------------------------------------
// The character and its effects

/// One skin: its run cycle, and the sorting of its body and of the shared attachments.
SceneObject* BuildSkin(SceneObject* character, int index, const std::vector<ElementCharacter>& attachments) {
    std::string prefix = "world/cat" + std::to_string(index) + "_run";
    SceneObject* skin = SceneObject::Create("cat" + std::to_string(index), character);
    SpriteRenderer* body =
        SceneParts::AddSprite(skin, {.sprite = prefix + "0", .size = kSkinSize, .byLayer = false});
    auto* anim = skin->AddScript<Animator>();
    anim->target = body;
    AnimationClip run;
    run.name = "Run";
    for (int f = 0; f < kRunFrames; ++f) run.frames.push_back(prefix + std::to_string(f));
    run.fps = kRunFps;
    run.loop = true;
    anim->clips.push_back(std::move(run));
    auto* layer = skin->AddScript<CharacterLayer>();
    layer->spriteElement.push_back({body, 2});
    layer->additionalSpriteElement = attachments;
    skin->SetActive(false);
    return skin;
}

Character* BuildCharacter(SceneObject* holder, SceneObject* cursor, SceneObject* overlay) {
    SceneObject* body = SceneObject::Create("Character", holder);
    body->SetLocalPosition(kCharacterStart);
    auto* character = body->AddScript<Character>();
    auto* box = body->AddScript<Collider>();
    box->SetSize(kCharacterBox);
    box->SetCategory(Collider::Character);
    box->SetMask(Collider::Hazard | Collider::Pickup | Collider::Oil | Collider::Trigger);
    character->charColider = body->AddScript<CharColider>();
    character->cursor = cursor;
    character->badScreenEffect = overlay;
    character->speed = 6;

    SceneObject* zone = SceneObject::Create("MagnetZone", body);
    SpriteRenderer* zoneSprite = SceneParts::AddSprite(zone, {.sprite = "world/magnet_zone",
                                                              .size = {kMagnetZoneSize, kMagnetZoneSize},
                                                              .sortingOrder = 1,
                                                              .byLayer = false});
    zoneSprite->color = Color::White(0.6f);
    auto* zoneBox = zone->AddScript<Collider>();
    zoneBox->SetSize({kMagnetZoneSize, kMagnetZoneSize});
    zoneBox->SetCategory(Collider::Magnet);
    zoneBox->SetMask(Collider::Pickup);
    character->magnit = zone->AddScript<Magnitude>();
    zone->SetActive(false);

    SceneObject* shieldObj = SceneObject::Create("Shield", body);
    SpriteRenderer* shieldSprite =
        SceneParts::AddSprite(shieldObj, {.sprite = "world/shield", .size = kShieldSize, .byLayer = false});
    auto* shield = shieldObj->AddScript<Animator>();
    shield->target = shieldSprite;
    shield->autoPlay = false;
    AnimationClip blink;
    blink.name = "Shield";
    blink.colors = {Color::White(1), Color::White(0.2f)};
    blink.fps = 8;
    blink.loop = true;
    shield->clips.push_back(std::move(blink));
    character->shield = shield;
    shieldObj->SetActive(false);

    SceneObject* trail = SceneObject::Create("SpeedTrail", body);
    trail->SetLocalPosition(kSpeedTrailOffset);
    SpriteRenderer* trailSprite = SceneParts::AddSprite(
        trail, {.sprite = "world/speed_trail", .size = kSpeedTrailSize, .byLayer = false});
    character->upSpeed = trail;
    trail->SetActive(false);

    // The trail sorts just behind the cat and the shield in front of it, in the cat's band.
    std::vector<ElementCharacter> attachments = {{trailSprite, 0}, {shieldSprite, 5}};
    for (int i = 0; i < kSkinCount; ++i) character->skinCat.push_back(BuildSkin(body, i, attachments));
    return character;
}

// ---------------------------------------------------------------------------------------------
// The HUD

struct Hud {
    Text* distance = nullptr;
    Text* coins = nullptr;
    Text* crystals = nullptr;
    HealthBar* healthBar = nullptr;
    Text* testText = nullptr;
};

Hud BuildHud(SceneObject* canvasObj) {
    Hud hud;
    // Coins and crystals, top left, with the health bar under them.
    SceneParts::AddImage(UiRect("CoinIcon", canvasObj, {0, 1}, {60, -50}, {100, 100}),
                         {.sprite = "ui/icon_coin"});
    hud.coins =
        AddLabel(UiRect("CoinLabel", canvasObj, {0, 1}, {180, -50}, {420, 100}), 72, Text::Align::Left);
    SceneParts::AddImage(UiRect("CrystalIcon", canvasObj, {0, 1}, {60, -170}, {100, 100}),
                         {.sprite = "ui/icon_crystal"});
    hud.crystals =
        AddLabel(UiRect("CrystalLabel", canvasObj, {0, 1}, {180, -170}, {420, 100}), 72, Text::Align::Left);

    SceneObject* bar = UiRect("HealthBar", canvasObj, {0, 1}, {60, -300}, {640, 64});
    SceneParts::AddImage(bar, {.sprite = "ui/bar_frame"})->raycastTarget = false;
    SceneObject* fillObj = UiStretch("Fill", bar);
    Image* fill = SceneParts::AddImage(fillObj, {.sprite = "ui/bar_fill"});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 1;
    fill->raycastTarget = false;
    hud.healthBar = bar->AddScript<HealthBar>();
    hud.healthBar->currentHP = fill;

    // Distance, top centre.
    hud.distance = AddLabel(UiRect("DistanceLabel", canvasObj, {0.5f, 1}, {0, -40}, {800, 130}), 110,
                            Text::Align::Center);
    hud.distance->formatTerm = "Unit/meters";

    // Network state at death: a diagnostic line, bottom centre, shown only with the debug overlay.
    if (DebugScreen::Exists()) {
        hud.testText =
            AddLabel(UiRect("TestText", canvasObj, {0.5f, 0}, {0, 20}, {800, 60}), 36, Text::Align::Center);
        hud.testText->SetText("");
        hud.testText->bold = false;
    }

    return hud;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

namespace {
/// Rooms 0..`lastId` read and checked (every room once one of them is not).
bool PrepareRooms(int lastId, std::string* error) {
    LoadedRooms& cache = Rooms();
    std::string folder = Assets::Path("rooms");
    if (!cache.library || cache.library->folder() != folder || !cache.library->Sound(nullptr)) {
        cache.library = RoomLibrary::Start(folder);
        cache.rooms = cache.library->Prefabs();
    }
    std::string why;
    if (cache.library->ReadyUpTo(lastId, &why)) return true;
    if (error) *error = why;
    return false;
}
}  // namespace

bool PlayScene::Prepare(std::string* error) {
    return PrepareRooms(RoomLoader::roomCount - 1, error);
}

bool PlayScene::PrepareOpening(std::string* error) {
    return PrepareRooms(RoomTiers::Of(TypeRooms::easy).lastId, error);
}

bool PlayScene::RoomsSound(bool wait, std::string* error) {
    const LoadedRooms& cache = Rooms();
    if (!cache.library) return true;
    return wait ? cache.library->WaitAll(nullptr, error) : cache.library->Sound(error);
}

void PlayScene::Build() {
    std::string error;
    // Rooms the quick start left reading are fine: the session stops a run once they turn out
    // broken. Otherwise every room is checked before the scene is built.
    const LoadedRooms& cache = Rooms();
    const bool reading =
        cache.library && cache.library->folder() == Assets::Path("rooms") && cache.library->Sound(nullptr);
    if (!reading && !Prepare(&error)) {
        // The app refuses to start a run with broken rooms; a later load must not crash either.
        Log::Error("PLAY: " + error);
        SceneObject::Create("Play");
        return;
    }
    HazardPrefabs::RegisterAll();

    // The night city behind the world: a canvas with a negative order is drawn before the sprites.
    SceneObject* backdrop = SceneObject::Create("Backdrop");
    auto* backdropCanvas = backdrop->AddScript<Canvas>();
    backdropCanvas->referenceResolution = {2560, 1440};
    backdropCanvas->sortingOrder = -10;
    backdrop->AddScript<RectTransform>();
    Parallax::BuildBackground(backdrop);

    // Camera: the view shows 5 units above and below its centre and carries the character.
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->AddScript<Camera>()->orthographicSize = viewHalfHeight;
    cam->AddScript<CameraController>()->baseSpeed = kCameraSpeed;

    SceneObject* overlay = SceneObject::Create("BadOverlay", cam);
    SpriteRenderer* overlaySprite = SceneParts::AddSprite(overlay, {.sprite = "world/bad_overlay",
                                                                    .size = {kViewWidth, 2 * viewHalfHeight},
                                                                    .sortingOrder = kOverlayOrder,
                                                                    .byLayer = false});
    auto* cover = overlay->AddScript<ViewCover>();
    cover->target = overlaySprite;
    cover->viewHeight = 2 * viewHalfHeight;
    overlay->SetActive(false);
    auto* rain = SceneObject::Create("Rain", cam)->AddScript<RainEffect>();
    rain->SetIntensity(0);

    SceneObject* holder = SceneObject::Create("CharacterHolder", cam);
    holder->ReserveChildren(32);  // the hunting drones join it: no list growth during a run
    SceneObject* cursor = SceneObject::Create("Cursor", holder);
    cursor->SetLocalPosition(kCharacterStart);
    Character* character = BuildCharacter(holder, cursor, overlay);

    SceneObject* gunObj = SceneObject::Create("Gun", &character->object());
    gunObj->SetLocalPosition(kGunOffset);
    auto* gun = gunObj->AddScript<Gun>();
    gun->prefBullet = HazardPrefabs::Bullet();

    SceneObject* road = SceneObject::Create("Road");

    // HUD canvas (2560 x 1440 reference) with the windows on top.
    SceneObject::Create("EventSystem")->AddScript<EventSystem>();
    SceneObject* canvasObj = SceneObject::Create("Canvas");
    canvasObj->AddScript<Canvas>()->referenceResolution = {2560, 1440};
    canvasObj->AddScript<RectTransform>();
    Hud hud = BuildHud(canvasObj);
    // Touch area and stick bottom left (they move the cursor), power-up groups on both sides,
    // shot button bottom right bound to the gun.
    ControlsLayout::Controls controls = ControlsLayout::Build(canvasObj, cursor, character, gun);
    // The tutorial's captions under the windows: a run that ends or pauses during a step shows
    // its window on top of them.
    TutorialLayout::Build(canvasObj, controls.touchArea, controls.shot);
    WindowsLayout::Windows windows = WindowsLayout::Build(canvasObj);

    // The run controller last, so every reference above exists when it is created.
    SceneObject* runObj = SceneObject::Create("GameController");
    auto* run = runObj->AddScript<GameController>();
    run->cam = cam;
    run->testText = hud.testText;
    run->rain = rain;
    for (const char* kind : kBonusNames) run->bonusSprite.push_back(std::string("world/bonus_") + kind);
    run->rooms = Rooms().rooms;
    run->enemyInvestigator = HazardPrefabs::Investigator();
    run->enemyOilDrone = HazardPrefabs::OilDrone();
    run->road = road;
    run->deltaSpawn = roomWidth;
    run->character = character;
    run->maxSpeedGame = 1.8f;
    run->buttonsBonusLeft = controls.bonusLeft ? &controls.bonusLeft->object() : nullptr;
    run->buttonsBonusRight = controls.bonusRight ? &controls.bonusRight->object() : nullptr;
    run->resultWindow = windows.result;
    run->adsWindow = windows.continueOffer;
    run->healthBar = hud.healthBar;
    run->distanceBar = hud.distance;
    run->monetsLabel = hud.coins;
    run->crystalLabel = hud.crystals;
    // Builds the coming rooms a few objects a frame, so that laying one costs its frame little.
    runObj->AddScript<RoomPreparer>();
}
