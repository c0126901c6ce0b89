#pragma once

#include <cstdint>
#include <string>

/// Device and application queries. On the desktop SDL answers what it can; tests and headless
/// runs answer from a device profile (JSON). The local clock starts at the profile's time and
/// advances with frame time, so once-a-day features are testable.
class Device {
public:
    enum class Platform { Android, IPhone, Desktop };
    enum class Network { NotReachable, Carrier, LocalNetwork };

    struct LocalTime {
        int year = 2026, month = 1, day = 1, hour = 12, minute = 0, second = 0;
    };

    virtual ~Device() = default;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual Platform GetPlatform() const = 0;
    /// Phone or tablet (Android or iPhone).
    virtual bool IsMobile() const = 0;
    /// "ru", "en", ... (ISO 639-1).
    virtual std::string SystemLanguage() const = 0;
    virtual Network GetNetwork() const = 0;
    virtual std::string PackageId() const = 0;
    virtual std::string UniqueId() const = 0;
    virtual LocalTime Now() const = 0;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    virtual void SetTargetFrameRate(int fps) = 0;
    virtual int TargetFrameRate() const = 0;

    /// Day of the month (1..31) of the local date: what once-a-day features store and compare.
    int DayNumber() const { return Now().day; }
    bool IsNetworkReachable() const { return GetNetwork() != Network::NotReachable; }

    static const char* NetworkName(Network n);

    static Device& Current();
    static void SetCurrent(Device* device);
};
