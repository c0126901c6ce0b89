#pragma once

class Button;
class SceneObject;

/// One tab of an Insets row: its button and the page it shows.
struct Inset {
    Button* btn = nullptr;
    SceneObject* target = nullptr;
};
