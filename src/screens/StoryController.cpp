/*
 * Pages through the story by switching slide objects on and off and swapping dot sprites. The
 * enable hooks and both arrows end in SetSlide, which checks the page number, redraws the page and
 * records it in curID.
 */
#include "screens/StoryController.h"

#include "core/BoolPrefs.h"
#include "core/PrefsName.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

void StoryController::OnFirstEnable() {
    if (BoolPrefs::GetBool(PrefsName::story, false)) {
        if (window) window->SetActive(false);
    } else {
        if (window) window->SetActive(true);
        // Stored at once: leaving during the first viewing does not bring the slides back.
        BoolPrefs::SetBool(PrefsName::story, true);
    }
    curID = 0;
    SetSlide(0);
}

void StoryController::OnEnable() {
    curID = 0;
    SetSlide(0);
}

void StoryController::SetSlide(int id) {
    if (id < 0 || static_cast<size_t>(id) >= slides.size()) {
        Log::Error("STORY: no slide " + std::to_string(id));
        return;
    }
    // Everything is switched off first, so the result does not depend on which page was shown
    // before.
    for (SceneObject* s : slides)
        if (s) s->SetActive(false);
    for (SceneObject* d : slider)
        if (Image* img = d ? d->GetScript<Image>() : nullptr) img->sprite = noneActiveSlider;
    if (slides[static_cast<size_t>(id)]) slides[static_cast<size_t>(id)]->SetActive(true);
    if (static_cast<size_t>(id) < slider.size())
        if (Image* img = slider[static_cast<size_t>(id)] ? slider[static_cast<size_t>(id)]->GetScript<Image>()
                                                         : nullptr)
            img->sprite = activeSlider;
    if (left) left->SetActive(id != 0);
    curID = id;
}

void StoryController::Next() {
    // The last page is judged by the number of dots: with 4 dots, curID 3 gives 4 >= 4 and closes
    // the window. curID then keeps its value until the next enable resets it.
    if (curID + 1 >= static_cast<int32_t>(slider.size())) {
        // The forward arrow of the last page ends the story.
        if (window) window->SetActive(false);
        return;
    }
    curID += 1;
    SetSlide(curID);
}

void StoryController::Prev() {
    if (curID == 0) return;
    curID -= 1;
    SetSlide(curID);
}
