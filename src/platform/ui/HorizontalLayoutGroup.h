#pragma once

#include "platform/Script.h"

/// Lays its active children out in one row, centred on its own rectangle's centre, `spacing`
/// canvas units apart: a row whose buttons come and go (an offer with one or two ways to pay)
/// stays centred. Each child keeps its size and y; only its x is set. Children without a
/// RectTransform are skipped.
class HorizontalLayoutGroup : public Script {
public:
    float spacing = 60;  // canvas units between neighbours

    /// Places the children now (layouts call it after changing which children show).
    void Arrange();
    /// Creation and each frame: Arrange.
    void OnCreate() override;
    void OnUpdate() override;
};
