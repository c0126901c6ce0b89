/*
 * Builds the rating button from a round background, a click sound and a star, and puts
 * RatingApplication on the same object. The click handler is attached here, so a caller can ignore
 * the returned button, as the menu does.
 */
#include "scenes/RatingLayout.h"

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/SfxClick.h"
#include "services/RatingApplication.h"

Button* RatingLayout::Build(SceneObject* canvas) {
    // The bottom-right corner: the other menu buttons live along the top, the middle and the left.
    SceneObject* o = RectTransform::CreateAnchored("RatingButton", canvas, {1, 0}, {-60, 60}, {200, 200});
    auto* face = o->AddScript<Image>();
    face->sprite = "ui/button_round";
    auto* button = o->AddScript<Button>();
    button->targetGraphic = face;
    o->AddScript<SfxClick>();
    SceneObject* icon = RectTransform::CreateAnchored("Icon", o, {0.5f, 0.5f}, {0, 0}, {120, 120});
    auto* star = icon->AddScript<Image>();
    star->sprite = "ui/icon_star";
    // The star covers the middle of the button, so it must not take the pointer from the
    // background.
    star->raycastTarget = false;
    auto* rating = o->AddScript<RatingApplication>();
    button->onClick.push_back([rating] { rating->OpenRatingURL(); });
    return button;
}
