/*
 * Registers the builders of the service objects under fixed names. Each builder creates an object
 * under the given parent, attaches its service script and returns that object; the debug one also
 * makes a canvas and a text label for its script to use.
 */
#include "scenes/ServicePrefabs.h"

#include "platform/Prefab.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/DebugScreen.h"
#include "services/AdMobADS.h"
#include "services/Leaderboard.h"
#include "services/Notification.h"

void ServicePrefabs::RegisterAll() {
    Prefab::Register("Ads", &ServicePrefabs::BuildAds);
    Prefab::Register("Leaderboard", &ServicePrefabs::BuildLeaderboard);
    Prefab::Register("Notification", &ServicePrefabs::BuildNotification);
    Prefab::Register("Debug", &ServicePrefabs::BuildDebug);
}

SceneObject* ServicePrefabs::BuildAds(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("Ads", parent);
    o->AddScript<AdMobADS>();
    return o;
}

SceneObject* ServicePrefabs::BuildLeaderboard(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("Leaderboard", parent);
    o->AddScript<Leaderboard>();
    return o;
}

SceneObject* ServicePrefabs::BuildNotification(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("Notification", parent);
    o->AddScript<Notification>();
    return o;
}

// A small text log in the lower-left corner, drawn over every other canvas.
SceneObject* ServicePrefabs::BuildDebug(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("Debug", parent);
    o->AddScript<Canvas>()->sortingOrder = 9000;
    SceneObject* label = SceneObject::Create("Log", o);
    auto* rect = label->AddScript<RectTransform>();
    // The anchors span (0, 0) to (0.5, 0.5) and sizeDelta adds nothing, so the label follows the
    // canvas size: on a 1920 × 1080 canvas it covers 960 × 540.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0, 0};
    rect->sizeDelta = {0, 0};
    auto* text = label->AddScript<Text>();
    text->fontSize = 28;
    text->align = Text::Align::Left;
    // The label lies above the other canvases, so as a raycast target it would take the presses
    // meant for buttons beneath it.
    text->raycastTarget = false;
    // The script sits on the root while the text is on the child, so the label must be built
    // before it can be handed over.
    o->AddScript<DebugScreen>()->log = text;
    return o;
}
