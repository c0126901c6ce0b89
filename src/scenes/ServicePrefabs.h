#pragma once

class SceneObject;

/// The templates of the single-instance services: "Ads", "Leaderboard", "Debug".
class ServicePrefabs {
public:
    /// Registers the three templates with the engine (after the engine exists).
    static void RegisterAll();

    static SceneObject* BuildAds(SceneObject* parent);
    static SceneObject* BuildLeaderboard(SceneObject* parent);
    static SceneObject* BuildDebug(SceneObject* parent);
};
