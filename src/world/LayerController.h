#pragma once

/// The shared rule that turns a height into a sorting band: lower on the screen is nearer, so it
/// is drawn in front.
class LayerController {
public:
    /// Height of one band in world units.
    static constexpr float stepLayer = 0.2f;

    /// Band number of a world y: y / stepLayer truncated toward zero (band 0 spans -0.2..0.2).
    static int GetLayer(float posY);
    /// Sorting order of band `layer` plus a part's offset: 300 at height 0, 6 orders per band.
    static int OrderOf(int layer, int baseLayer = 0) { return 300 - 6 * layer + baseLayer; }
};
