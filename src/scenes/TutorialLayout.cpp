#include "scenes/TutorialLayout.h"

#include "controls/AnalogController.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Tutorial.h"

namespace {
// Canvas units of the 2560 x 1440 HUD canvas.
constexpr Vec2 kHandPos{300, 330};  // from the lower-left corner: over the stick base
constexpr Vec2 kHandSize{300, 300};
constexpr Vec2 kCaptionPos{0, 120};  // from the centre: above the controls, clear of the HUD
constexpr Vec2 kCaptionSize{1500, 300};
constexpr Vec2 kCaptionTextInset{60, 30};
constexpr int kCaptionFontSize = 64;
}  // namespace

Tutorial* TutorialLayout::Build(SceneObject* canvas, AnalogController* touchArea, Button* shot) {
    SceneObject* back =
        RectTransform::CreateAnchored("TutorialCaption", canvas, {0.5f, 0.5f}, kCaptionPos, kCaptionSize);
    auto* backImage = back->AddScript<Image>();
    backImage->sprite = "ui/tutorial_caption";
    backImage->raycastTarget = false;
    SceneObject* textObj = RectTransform::CreateStretched("Text", back);
    textObj->GetScript<RectTransform>()->sizeDelta = {-2 * kCaptionTextInset.x, -2 * kCaptionTextInset.y};
    auto* text = textObj->AddScript<Text>();
    text->fontSize = kCaptionFontSize;
    text->bold = true;
    text->align = Text::Align::Center;
    text->raycastTarget = false;
    text->bestFit = true;  // the Russian steps are longer: they shrink rather than leave the box
    text->minFontSize = kCaptionFontSize / 2;
    back->SetActive(false);

    SceneObject* hand = RectTransform::CreateAnchored("TutorialHand", canvas, {0, 0}, kHandPos, kHandSize);
    auto* handImage = hand->AddScript<Image>();
    handImage->sprite = "ui/tutorial_hand";
    handImage->raycastTarget = false;
    hand->SetActive(false);

    auto* tutorial = SceneObject::Create("Tutorial")->AddScript<Tutorial>();
    tutorial->handImage = handImage;
    tutorial->descriptionBack = backImage;
    tutorial->description = text;
    tutorial->shot = shot;
    tutorial->analogControler = touchArea;
    return tutorial;
}
