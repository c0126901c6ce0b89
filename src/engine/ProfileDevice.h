#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Device.h"

/// A Device answered by a device profile (JSON), for headless runs and tests, and as the base of
/// the desktop device (which overrides the screen size from the window). The local clock starts at
/// the profile's "localTime" and advances with frame time (call Advance each frame).
///
/// Profile keys (all optional): "platform" android|ios|desktop, "screen" [w, h], "systemLanguage",
/// "network" none|carrier|local, "localTime" "YYYY-MM-DDTHH:MM:SS", "packageId", "uniqueId" (null: the device
/// gives none). Later sections ("ads", "games", "push", ...) are read by the services that own them through
/// raw().
class ProfileDevice : public Device {
public:
    ProfileDevice();
    /// Parses a profile. On failure returns false and sets `error` to a line naming the value.
    bool LoadFromJson(const nlohmann::json& profile, const std::string& sourceName, std::string* error);
    bool LoadFromFile(const std::string& path, std::string* error);

    int ScreenWidth() const override { return screenWidth_; }
    int ScreenHeight() const override { return screenHeight_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    Platform GetPlatform() const override { return platform_; }
    bool IsMobile() const override { return platform_ != Platform::Desktop; }
    std::string SystemLanguage() const override { return systemLanguage_; }
    Network GetNetwork() const override { return network_; }
    void SetNetwork(Network n) { network_ = n; }
    std::string PackageId() const override { return packageId_; }
    std::string UniqueId() const override { return uniqueId_; }
    LocalTime Now() const override;
    void SetLocalTime(LocalTime t);
    /// Records the link in the run's service calls ("device.OpenURL LINK") and hands it to
    /// `systemOpenURL` when one is plugged in.
    void OpenURL(const std::string& url) override;
    /// The windowed backend plugs the system's own link opener in here; headless runs leave it
    /// empty and only record the link.
    std::function<void(const std::string& url)> systemOpenURL;
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    int TargetFrameRate() const override { return targetFrameRate_; }

    /// Advances the local clock by frame time.
    void Advance(float seconds) { elapsed_ += seconds; }
    const nlohmann::json& raw() const { return raw_; }
    /// The effective profile, clock at its current time: loading it gives an equal device
    /// (replays store it).
    nlohmann::json ToJson() const;
    const std::string& lastOpenedURL() const { return lastURL_; }

private:
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    Platform platform_ = Platform::Desktop;
    std::string systemLanguage_ = "en";
    Network network_ = Network::LocalNetwork;
    std::string packageId_ = "com.nightpaw.game";
    std::string uniqueId_ = "desktop-0001";
    long long startEpoch_ = 0;  // seconds since 1970-01-01 of the profile's local time
    double elapsed_ = 0;        // frame time since start (wall clock of the simulated device)
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    std::string lastURL_;
    nlohmann::json raw_ = nlohmann::json::object();
};
