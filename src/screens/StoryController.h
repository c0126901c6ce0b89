#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Script.h"

class SceneObject;

/// The story slides: a window of pages paged with a forward and a back arrow, with a row of page
/// dots. It opens by itself on the first load of its scene in an installation ("StoryVideo").
class StoryController : public Script {
public:
    // Layout values
    SceneObject* window = nullptr;     // the slide window, shown or hidden as a whole
    std::vector<SceneObject*> slides;  // the pages, one shown at a time
    std::vector<SceneObject*> slider;  // the page dots (each with an Image), in page order
    SceneObject* left = nullptr;       // the back arrow, hidden on the first page
    SceneObject* right = nullptr;      // the forward arrow (always shown)
    std::string activeSlider;          // sprite of the current page's dot
    std::string noneActiveSlider;      // sprite of every other dot

    int32_t curID = 0;  // the current page

    void Next();
    void Prev();
    /// Shows page `id` (ignored, with a log line, outside the pages).
    void SetSlide(int id);

    /// First enable: opens the window once per installation, else hides it; then page 0.
    void OnFirstEnable() override;
    /// Enabled again: back to page 0.
    void OnEnable() override;
};
