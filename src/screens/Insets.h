#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"
#include "screens/Inset.h"

class RectTransform;

/// A row of tab buttons, each showing its own page; exactly one page is visible.
class Insets : public Script {
public:
    // Layout values.
    std::vector<Inset> inset;
    std::string activeSprite;     // image of the selected tab's button
    std::string nonActiveSprite;  // image of the other tabs' buttons
    RectTransform* content = nullptr;

    /// Hides every page, then shows tab `id`'s page and marks its button. `id` must be in the list.
    void SetActiveInset(int id);

    /// Creation: tab 0.
    void OnCreate() override;
};
