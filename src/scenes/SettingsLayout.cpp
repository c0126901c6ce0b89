/*
 * Builds the settings button and the settings window as a tree of scene objects, then connects
 * them to one Settings script. The helpers at the top each make a finished row or control and hand
 * back its script. Build stacks these down the panel, hides the panel and the shade, stores the
 * controls in the script's fields and attaches the callbacks last. From then on a change in a
 * control calls a Settings handler that takes no value, so the handler depends on those fields
 * being filled.
 */
#include "scenes/SettingsLayout.h"

#include <string>

#include "platform/Color.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "scenes/MenuParts.h"
#include "screens/Settings.h"
#include "screens/SfxClick.h"
#include "services/Notification.h"

namespace {
using P = MenuParts;

// Canvas units of the 2560 x 1440 menu canvas.
constexpr Vec2 kOpenButtonPos{-300, -60};  // from the top-right corner: left of the leaderboard cup
constexpr float kOpenButtonSide = 200;
constexpr Vec2 kPanelSize{1700, 1240};
constexpr float kRowTop = 300;  // y of the first row from the panel's centre
constexpr float kRowStep = 190;
constexpr float kLabelX = -460;  // centre of the row labels
constexpr Vec2 kLabelSize{620, 150};
constexpr float kControlX = 330;  // centre of the row controls
constexpr Vec2 kSliderSize{760, 70};
constexpr float kHandleSide = 130;
constexpr float kToggleSide = 120;
constexpr float kCycleArrowSide = 70;
constexpr float kSensitivityMin = 0.25f;  // factor of the stick's base sensitivity
constexpr float kSensitivityMax = 2.0f;

const Color kText = Color::Hex(0xf4f6ff);

Text* Label(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size, int fontSize,
            const std::string& term, Text::Align align = Text::Align::Left) {
    auto* t = P::Box(parent, name, centre, size)->AddScript<Text>();
    t->fontSize = fontSize;
    t->bold = true;
    t->align = align;
    t->color = kText;
    // Labels lie over or beside controls, so they must let touches through; otherwise the
    // dropdown's caption would take the tap meant for the dropdown.
    t->raycastTarget = false;
    if (!term.empty()) t->SetTerm(term);
    return t;
}

/// A labelled slider row: the track, its fill and the paw handle that follows the value.
Slider* SliderRow(SceneObject* panel, const std::string& name, float y, const std::string& term, float min,
                  float max) {
    Label(panel, name + "Label", {kLabelX, y}, kLabelSize, 58, term);
    SceneObject* o = P::Box(panel, name, {kControlX, y}, kSliderSize);
    P::Picture(o, "ui/slider_back", true);
    auto* slider = o->AddScript<Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    Image* fill = P::Picture(RectTransform::CreateStretched("Fill", o), "ui/slider_fill");
    // The fill covers the whole track and is cut off horizontally at the value, so its art is
    // never squeezed at low settings.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    slider->fill = fill;
    SceneObject* handle =
        RectTransform::CreateAnchored("Handle", o, {0, 0.5f}, {0, 0}, {kHandleSide, kHandleSide});
    auto* handleRect = handle->GetScript<RectTransform>();
    // The anchor is the middle of the track's left edge. With a central pivot the handle's middle,
    // not its side, sits on the point it is placed at.
    handleRect->pivot = {0.5f, 0.5f};
    P::Picture(handle, "ui/slider_handle");
    slider->handleRect = handleRect;
    return slider;
}

// A box with its tick and a caption on its right. The caption is a child of the box, so its x
// counts from the box's centre: 60 + 20 + 150 = 230, which leaves a gap of 20 after the box and
// ends the 300-wide caption at 380.
Toggle* ToggleBox(SceneObject* panel, const std::string& name, Vec2 centre, const std::string& term,
                  ToggleGroup* group) {
    SceneObject* o = P::Box(panel, name, centre, {kToggleSide, kToggleSide});
    P::Picture(o, "ui/toggle_box", true);
    auto* toggle = o->AddScript<Toggle>();
    toggle->group = group;
    toggle->checkmark = P::Picture(P::Box(o, "Mark", {0, 0}, {kToggleSide, kToggleSide}), "ui/toggle_mark");
    // Added after the toggle for the same reason as on the dropdown: the toggle has to be the
    // first pointer handler.
    o->AddScript<SfxClick>();
    Label(o, "Label", {kToggleSide / 2 + 20 + 150, 0}, {300, kToggleSide}, 58, term);
    return toggle;
}
}  // namespace

Settings* SettingsLayout::Build(SceneObject* canvas) {
    // A child of the canvas, not of the window's root, so it doesn't depend on the window being
    // shown.
    Button* open = P::RoundButton(canvas, "SettingsButton", {1, 1}, kOpenButtonPos, kOpenButtonSide,
                                  "ui/button_round", "ui/icon_settings");

    SceneObject* root = RectTransform::CreateStretched("Settings", canvas);
    // Made before the panel so that the shade lies behind it and doesn't cover the controls.
    SceneObject* blocker = RectTransform::CreateStretched("BlockingArea", root);
    auto* shade = blocker->AddScript<Image>();  // a flat shade: no picture to stretch
    shade->color = Color(0, 0, 0, 0.6f);
    SceneObject* panel = P::Box(root, "Window", {0, 0}, kPanelSize);
    P::Picture(panel, "ui/panel", true);
    Label(panel, "SettingsTitle", {0, kPanelSize.y / 2 - 110}, {1200, 150}, 96, "Settings/title",
          Text::Align::Center);

    // Row centres step down from here: 300, 110, -80, -270 and -460. The last row's dropdown is
    // 150 tall and ends at -535, inside the panel's lower edge at -620; another row would not fit
    // without a smaller step or a taller panel.
    float y = kRowTop;
    Slider* music = SliderRow(panel, "MusicSlider", y, "Settings/music", 0, 1);
    y -= kRowStep;
    Slider* sound = SliderRow(panel, "SoundSlider", y, "Settings/sound", 0, 1);
    y -= kRowStep;
    Slider* sensitivity =
        SliderRow(panel, "SensitivitySlider", y, "Settings/sensitivity", kSensitivityMin, kSensitivityMax);
    y -= kRowStep;

    Label(panel, "BonusLabel", {kLabelX, y}, kLabelSize, 58, "Settings/bonusSide");
    // One group shared by both toggles ties them together as a single choice of side. It must
    // exist before them because they take its pointer.
    auto* group = panel->AddScript<ToggleGroup>();
    Toggle* left = ToggleBox(panel, "LeftToggle", {kControlX - 330, y}, "Settings/left", group);
    // The boxes stand at x 0 and 440. The left caption ends at 380, exactly where the right box
    // begins, so a wider caption or box would overlap; the right caption ends at 820, within the
    // panel's half width of 850.
    Toggle* right = ToggleBox(panel, "RightToggle", {kControlX + 110, y}, "Settings/right", group);
    y -= kRowStep;

    Label(panel, "LanguageLabel", {kLabelX, y}, kLabelSize, 58, "Settings/language");
    SceneObject* dropObj = P::Box(panel, "LanguageDropdown", {kControlX, y}, {600, 150});
    P::Picture(dropObj, "ui/button_dark", true);
    auto* dropdown = dropObj->AddScript<Dropdown>();
    dropObj->AddScript<SfxClick>();  // after the dropdown: the first pointer handler takes the click
    dropdown->captionText = Label(dropObj, "Caption", {0, 0}, {400, 140}, 70, "", Text::Align::Center);
    // A tap steps to the next language: the arrows at both ends say that it cycles.
    P::Picture(P::Box(dropObj, "Prev", {-240, 0}, {kCycleArrowSide, kCycleArrowSide}), "ui/arrow_left");
    // The arrows' inner edges are at 205 from the centre and the caption reaches 200, so they
    // nearly touch; widen the dropdown before widening the caption.
    P::Picture(P::Box(dropObj, "Next", {240, 0}, {kCycleArrowSide, kCycleArrowSide}), "ui/arrow_right");

    Button* close =
        P::RoundButton(panel, "SettingsClose", {1, 1}, {-40, -40}, 160, "ui/button_round", "ui/icon_close");

    // The window's script last, so that the controls it reads exist; hidden until opened.
    panel->SetLocalScale({0.2f, 0.2f, 1});
    panel->SetActive(false);
    blocker->SetActive(false);
    // The script sits on the root, which stays active while the panel and the shade are switched
    // off.
    auto* settings = root->AddScript<Settings>();
    settings->window = panel;
    settings->blockingArea = blocker;
    settings->sensetivySlider = sensitivity;
    settings->soundSlider = sound;
    settings->musicSlider = music;
    settings->leftToggle = left;
    settings->rightToggle = right;
    settings->dropDown = dropdown;
    settings->languageNames = {"Settings/languageRu", "Settings/languageEn"};
    // The push subscription follows the language the player picks.
    settings->onLanguagePicked = [](int id) {
        // The notification service may be absent; the pick then simply leaves the push
        // subscription alone.
        if (Notification* n = Notification::instance()) n->ChangeSubscribe(id);
    };

    // Attached after the fields are set, so no handler can run on a half-filled script. Each
    // control holds one value callback, and assigning another replaces it, whereas the buttons'
    // onClick is a list that can be added to.
    sensitivity->onValueChanged = [settings](float) { settings->OnChangeSensitivity(); };
    sound->onValueChanged = [settings](float) { settings->OnChangeSound(); };
    music->onValueChanged = [settings](float) { settings->OnChangeMusic(); };
    left->onValueChanged = [settings](bool) { settings->OnChangePositionBonus(); };
    // Both toggles call the same handler, which has to work out the side from the toggles
    // themselves, whichever of them reported.
    right->onValueChanged = [settings](bool) { settings->OnChangePositionBonus(); };
    dropdown->onValueChanged = [settings](int) { settings->OnChangeLanguage(); };
    // The button keeps a plain pointer to a script outside its own branch of the tree, so the
    // window's root must live as long as the button.
    open->onClick.push_back([settings] { settings->Show(); });
    close->onClick.push_back([settings] { settings->Hide(); });
    return settings;
}
