#pragma once

class SceneObject;

/// The templates of the single-instance services: "Ads", "Leaderboard", "Notification", "Debug".
class ServicePrefabs {
public:
    /// Registers the templates with the engine (after the engine exists).
    static void RegisterAll();

    static SceneObject* BuildAds(SceneObject* parent);
    static SceneObject* BuildLeaderboard(SceneObject* parent);
    static SceneObject* BuildNotification(SceneObject* parent);
    static SceneObject* BuildDebug(SceneObject* parent);
};
