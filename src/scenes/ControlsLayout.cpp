#include "scenes/ControlsLayout.h"

#include <string>

#include "controls/AnalogController.h"
#include "controls/BackAndroid.h"
#include "controls/ButtonsBonus.h"
#include "controls/Cursor.h"
#include "controls/ShotCooldown.h"
#include "controls/StickObserver.h"
#include "platform/Color.h"
#include "platform/Device.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "screens/MultiImageButton.h"
#include "screens/SfxClick.h"
#include "world/Character.h"
#include "world/Gun.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Layout values (canvas units of the 2560 x 1440 HUD canvas unless noted)

// World units per pixel before the player's setting, on a screen kSensitivityHeight pixels tall.
// The layout scales it by the screen's height, so one share of the screen's height moves the
// cat equally far on every screen.
constexpr float kSensitivity = 0.04f;
constexpr float kSensitivityHeight = 1080.0f;
constexpr float kCursorMinY = -5;  // cursor band, world units (the view's lower edge)
constexpr float kCursorMaxY = 3;   // leaves the top of the view to the HUD

// The touch area covers the lower left of the screen; its visible part is the stick base.
constexpr Vec2 kTouchAreaSize{1100, 820};
constexpr Vec2 kStickBasePos{200, 160};  // from the area's lower-left corner
constexpr float kStickBaseSide = 320;
// The knob moves in a space of its own, kKnobUnit canvas units per unit, so that twice the
// cursor's motion in world units is a visible knob motion.
constexpr float kKnobUnit = 10;
constexpr float kKnobSide = 150;       // canvas units
constexpr float kKnobMaxPosition = 8;  // knob units: 80 canvas units around the centre

constexpr Vec2 kBonusGroupSize{220, 680};
constexpr float kBonusGroupInset = 40;  // from the screen side
constexpr float kBonusButtonSide = 200;
constexpr float kBonusButtonStep = 230;  // between button centres, top to bottom

constexpr Vec2 kShotPos{-80, 80};  // from the lower-right corner
constexpr float kShotSide = 280;
constexpr float kIconScale = 0.6f;
// The automatic-fire toggle: a small round switch left of the shot button, bottom aligned with it.
constexpr Vec2 kAutoFirePos{kShotPos.x - kShotSide - 40, kShotPos.y};
constexpr float kAutoFireSide = 150;

float SensitivityForScreen(int screenHeight) {
    if (screenHeight <= 0) return kSensitivity;
    return kSensitivity * (kSensitivityHeight / static_cast<float>(screenHeight));
}

/// A UI rectangle anchored at `anchor` of its parent with its pivot on the same point, offset by `pos`.
SceneObject* UiRect(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    return RectTransform::CreateAnchored(name, parent, anchor, pos, size);
}

Image* Picture(SceneObject* o, const std::string& sprite, bool catchesPointer) {
    auto* img = o->AddScript<Image>();
    img->sprite = sprite;
    img->raycastTarget = catchesPointer;
    return img;
}

/// A round button with an icon over its background; the whole button tints with its state.
MultiImageButton* IconButton(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos, float side,
                             const std::string& back, const std::string& icon) {
    SceneObject* o = UiRect(name, parent, anchor, pos, {side, side});
    auto* button = o->AddScript<MultiImageButton>();
    button->targetGraphic = Picture(o, back, true);
    SceneObject* iconObj = UiRect("icon", o, {0.5f, 0.5f}, {0, 0}, {side, side});
    iconObj->SetLocalScale({kIconScale, kIconScale, 1});
    Picture(iconObj, icon, false)->preserveAspect = true;
    return button;
}

ButtonsBonus* BonusGroup(const std::string& name, SceneObject* canvas, Vec2 anchor, float x,
                         Character* character) {
    SceneObject* group = UiRect(name, canvas, anchor, {x, 0}, kBonusGroupSize);
    auto* bonus = group->AddScript<ButtonsBonus>();
    struct Entry {
        const char* name;
        const char* icon;
        void (Character::*start)();
        MultiImageButton* ButtonsBonus::*slot;
    };
    const Entry entries[] = {
        {"magnitBtn", "ui/icon_magnit", &Character::StartActiveMagnit, &ButtonsBonus::magnitBtn},
        {"invulnerabilityBtn", "ui/icon_shield", &Character::StartActiveShield,
         &ButtonsBonus::invulnerabilityBtn},
        {"slowtimeBtn", "ui/icon_slowtime", &Character::StartActiveSlow, &ButtonsBonus::slowtimeBtn},
    };
    float y = kBonusButtonStep;
    for (const Entry& e : entries) {
        MultiImageButton* b =
            IconButton(e.name, group, {0.5f, 0.5f}, {0, y}, kBonusButtonSide, "ui/powerup_button", e.icon);
        if (character) {
            auto start = e.start;
            b->onClick.push_back([character, start] { (character->*start)(); });
        }
        bonus->*e.slot = b;
        y -= kBonusButtonStep;
    }
    // Hidden until the run controller shows the side the player chose.
    group->SetActive(false);
    return bonus;
}

/// The switch for automatic fire: on, the gun fires by itself and the shot button is hidden; the
/// hot ring over the button shows that it is on.
Toggle* AutoFireToggle(SceneObject* canvas, Gun* gun) {
    SceneObject* o = UiRect("AutoFireToggle", canvas, {1, 0}, kAutoFirePos, {kAutoFireSide, kAutoFireSide});
    Picture(o, "ui/button_round", true);
    // The "on" ring lies under the icon, so the glyph stays sharp over the glow.
    SceneObject* ring = UiRect("on", o, {0.5f, 0.5f}, {0, 0}, {kAutoFireSide, kAutoFireSide});
    auto* toggle = o->AddScript<Toggle>();
    toggle->checkmark = Picture(ring, "ui/autofire_on", false);
    SceneObject* iconObj = UiRect("icon", o, {0.5f, 0.5f}, {0, 0}, {kAutoFireSide, kAutoFireSide});
    iconObj->SetLocalScale({kIconScale, kIconScale, 1});
    Picture(iconObj, "ui/icon_autofire", false)->preserveAspect = true;
    o->AddScript<SfxClick>();
    if (gun) {
        toggle->SetIsOnWithoutNotify(gun->isAutoShot);
        toggle->onValueChanged = [gun](bool on) {
            if (on != gun->isAutoShot) gun->ChangeAuto();
        };
    }
    return toggle;
}

}  // namespace

ControlsLayout::Controls ControlsLayout::Build(SceneObject* canvas, SceneObject* cursorObject,
                                               Character* character, Gun* gun) {
    Controls c;
    if (cursorObject) {
        c.cursor = cursorObject->AddScript<Cursor>();
        c.cursor->minY = kCursorMinY;
        c.cursor->maxY = kCursorMaxY;
    }

    // Touch area, bottom left: a transparent catcher with the stick base and the knob on it.
    SceneObject* area = UiRect("StickArea", canvas, {0, 0}, {0, 0}, kTouchAreaSize);
    Picture(area, "ui/blocker", true)->color = Color::White(0);
    c.touchArea = area->AddScript<AnalogController>();
    c.touchArea->cursor = c.cursor;
    c.touchArea->sensitivity = SensitivityForScreen(Device::Current().ScreenHeight());

    SceneObject* base = UiRect("StickBase", area, {0, 0}, kStickBasePos, {kStickBaseSide, kStickBaseSide});
    Picture(base, "ui/stick_base", false);
    SceneObject* knobSpace = UiRect("KnobSpace", base, {0.5f, 0.5f}, {0, 0}, {0, 0});
    knobSpace->SetLocalScale({kKnobUnit, kKnobUnit, 1});
    SceneObject* knob =
        UiRect("StickKnob", knobSpace, {0.5f, 0.5f}, {0, 0}, {kKnobSide / kKnobUnit, kKnobSide / kKnobUnit});
    Picture(knob, "ui/stick_knob", false);
    c.knob = knob->AddScript<StickObserver>();
    c.knob->cursorObj = cursorObject;
    c.knob->maxPosition = kKnobMaxPosition;

    // Power-up groups on both sides of the screen, vertically centred.
    c.bonusLeft = BonusGroup("buttonsBonusLeft", canvas, {0, 0.5f}, kBonusGroupInset, character);
    c.bonusRight = BonusGroup("buttonsBonusRight", canvas, {1, 0.5f}, -kBonusGroupInset, character);

    // Shot button, bottom right.
    MultiImageButton* shot =
        IconButton("ShotButton", canvas, {1, 0}, kShotPos, kShotSide, "ui/shot_button", "ui/icon_shot");
    if (gun) {
        gun->btnShot = shot;
        shot->onClick.push_back([gun] { gun->Shot(); });
    }
    c.shot = shot;
    // Its cooldown, a dark sector over the face that empties clockwise until the next shot.
    SceneObject* cooldownObj =
        UiRect("Cooldown", &shot->object(), {0.5f, 0.5f}, {0, 0}, {kShotSide, kShotSide});
    Image* cooldown = Picture(cooldownObj, "ui/cooldown_disc", false);
    cooldown->type = Image::Type::Filled;
    cooldown->fillMethod = Image::FillMethod::Radial360;
    cooldown->fillAmount = 0;
    auto* cooldownScript = cooldownObj->AddScript<ShotCooldown>();
    cooldownScript->gun = gun;
    cooldownScript->fill = cooldown;
    c.autoFire = AutoFireToggle(canvas, gun);

    // The Android back key leaves the game from the run at once.
    SceneObject::Create("BackAndroid", canvas)->AddScript<BackAndroid>();
    return c;
}
