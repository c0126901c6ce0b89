#pragma once

class Shop;
class SceneObject;

/// The shop of the menu: the button that opens it, and the window with its currency labels, four
/// tabs (upgrades, skins, coin packs, crystal packs) and their cards.
class ShopLayout {
public:
    /// Builds the shop button under `menuCanvas` and the window in a canvas of its own, drawn over
    /// the menu. Returns the window.
    static Shop* Build(SceneObject* menuCanvas);

    /// Card and page geometry (layout units), shared with the tests that tap the cards.
    static constexpr float kCardWidthSix = 370;    // cards of a six-column page
    static constexpr float kCardWidthFive = 420;   // cards of a five-column page
    static constexpr float kCardHeightTall = 640;  // cards of a one-row page
    static constexpr float kCardHeightLow = 480;   // cards of a two-row page
};
