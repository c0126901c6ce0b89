/*
 * Switches between tab pages. Creation selects tab 0 when there is one, and SetActiveInset resets
 * all the tabs before it turns on the chosen one.
 */
#include "screens/Insets.h"

#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {
void SetButtonSprite(Button* btn, const std::string& sprite) {
    if (!btn) return;
    // An Image set as the target graphic wins; otherwise the button's own Image, if it has one,
    // takes the sprite.
    if (auto* img = dynamic_cast<Image*>(btn->targetGraphic)) {
        img->sprite = sprite;
    } else if (auto* own = btn->object().GetScript<Image>()) {
        own->sprite = sprite;
    }
}
}  // namespace

void Insets::OnCreate() {
    if (!inset.empty()) SetActiveInset(0);
}

void Insets::SetActiveInset(int id) {
    // With 3 tabs, ids 0 to 2 pass, while -1 and 3 are logged and leave the current page showing.
    if (id < 0 || id >= static_cast<int>(inset.size())) {
        Log::Error("UI: Insets.SetActiveInset(" + std::to_string(id) + ") outside the " +
                   std::to_string(inset.size()) + " tabs of '" + object().name() + "'");
        return;
    }
    for (auto& tab : inset) {
        if (tab.target) tab.target->SetActive(false);
        SetButtonSprite(tab.btn, nonActiveSprite);
    }
    Inset& chosen = inset[static_cast<size_t>(id)];
    if (chosen.target) chosen.target->SetActive(true);
    SetButtonSprite(chosen.btn, activeSprite);
}
