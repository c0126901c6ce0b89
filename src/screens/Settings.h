#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screens/ModalWindow.h"

class Dropdown;
class Slider;
class Toggle;

/// The settings window: control sensitivity, effects and music volume, the side of the power-up
/// buttons and the language. Every change is stored at once; the volumes apply at once, the
/// sensitivity and the button side at the next run. On its first creation in an installation it
/// picks Russian when the device's system language is Russian.
class Settings : public ModalWindow {
public:
    // Layout values
    Slider* sensetivySlider = nullptr;       // control sensitivity (range set in the layout)
    Slider* soundSlider = nullptr;           // effects volume, 0..1
    Slider* musicSlider = nullptr;           // music volume, 0..1
    Toggle* leftToggle = nullptr;            // power-up buttons on the left
    Toggle* rightToggle = nullptr;           // power-up buttons on the right
    Dropdown* dropDown = nullptr;            // the language; option index = language id
    std::vector<int> languages{0, 1};        // entry i: the TermTable language it applies (ru 0, en 1)
    std::vector<std::string> languageNames;  // term of entry i's name, shown in the dropdown
    /// Called with the language id the player picked (the layout moves the push topic with it).
    std::function<void(int)> onLanguagePicked;

    static constexpr int kTargetFrameRate = 60;  // frames per second, for the whole process

    /// Creation: frame rate, the controls from the store, the first-start language, the language.
    void OnCreate() override;

    // Change handlers bound to the controls' value-changed events.
    void OnChangeSensitivity();
    void OnChangeSound();
    void OnChangeMusic();
    void OnChangePositionBonus();
    void OnChangeLanguage();

private:
    void SetLanguage(int id);
    void ApplyLanguage(int id);
};
