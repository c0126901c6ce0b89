/*
 * Simulates a device whose answers come from a JSON profile and whose clock runs on frame time.
 * The clock is a start in epoch seconds plus elapsed_, and Now() turns their sum back into a
 * calendar date with the day-count helpers. Loading fills a copy that replaces the device only
 * after the checks have passed. ToJson() writes the current state over the last loaded profile, so
 * the result can be loaded again.
 */
#include "engine/ProfileDevice.h"

#include <cstdio>

#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/ServiceLog.h"

namespace {
// Days from 1970-01-01 for a civil date (proleptic Gregorian), and back.
long long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last, where it shifts no later month.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 December has month index 9, and (153 * 9 + 2) / 5 =
    // 275 days precede it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, which is 146097 days; subtracting 719468 moves day 0 from 1 March of
    // year 0 to the epoch.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Undoes DaysFromCivil. For z = 0 the steps give era 4, doe 135080, yoe 369, doy 306 and mp 10,
// which is day 1 of month 1; the last line then carries the year from 1969 to 1970.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates toward zero, so a negative z is shifted first to round down, keeping doe
    // within 0..146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

bool ValidDate(const Device::LocalTime& t) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. February is listed with 29 days, and the
    // leap-year test below refuses the 29th in a year such as 2100 but allows it in 2000.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1]) return false;
    if (t.month == 2 && t.day == 29 && !((t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0))
        return false;
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}
}  // namespace

ProfileDevice::ProfileDevice() {
    SetLocalTime({2026, 12, 1, 12, 0, 0});
}

void ProfileDevice::SetLocalTime(LocalTime t) {
    startEpoch_ =
        DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
    // Frame time counted from the old start must not be added to the new one.
    elapsed_ = 0;
}

Device::LocalTime ProfileDevice::Now() const {
    // Only whole seconds are shown; the fraction stays in elapsed_, so short frames still add up.
    long long s = startEpoch_ + static_cast<long long>(elapsed_);
    // Rounds down for times before the epoch too: s = -1 gives day -1 and rem 86399, which is
    // 23:59:59 of the day before.
    long long days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    long long rem = s - days * 86400;
    LocalTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>((rem % 3600) / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

void ProfileDevice::OpenURL(const std::string& url) {
    lastURL_ = url;
    // Recorded on every build, so a windowed run and its headless replay report the same calls.
    ServiceLog::Record("device.OpenURL " + url);
    Log::Info("DEVICE: open URL " + url);
    // Calling an empty std::function throws, hence the test.
    if (systemOpenURL) systemOpenURL(url);
}

bool ProfileDevice::LoadFromFile(const std::string& path, std::string* error) {
    nlohmann::json j;
    std::string why;
    if (!JsonText::ReadFile(path, j, &why)) {
        if (error) *error = "device profile " + why;
        return false;
    }
    return LoadFromJson(j, path, error);
}

bool ProfileDevice::LoadFromJson(const nlohmann::json& j, const std::string& src, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "device profile '" + src + "': " + what;
        return false;
    };
    // Every refusal quotes the value it got, so a typo in a profile is found without a debugger.
    auto shown = [](const nlohmann::json& v) {
        std::string text = v.is_string() ? "'" + v.get<std::string>() + "'" : v.dump();
        return text.size() > 80 ? text.substr(0, 77) + "..." : text;
    };
    if (!j.is_object()) return fail("is " + shown(j) + ", expected a JSON object");
    // Keys missing from the profile keep this device's current values, not the defaults, and a
    // refusal below leaves the device unchanged.
    ProfileDevice next = *this;
    if (j.contains("platform")) {
        const auto& v = j["platform"];
        if (!v.is_string()) return fail("\"platform\" is " + shown(v) + ", expected android, ios or desktop");
        std::string p = v.get<std::string>();
        if (p == "android")
            next.platform_ = Platform::Android;
        else if (p == "ios")
            next.platform_ = Platform::IPhone;
        else if (p == "desktop")
            next.platform_ = Platform::Desktop;
        else
            return fail("\"platform\" is '" + p + "', expected android, ios or desktop");
    }
    if (j.contains("screen")) {
        const auto& v = j["screen"];
        // The size is tested before the elements are read, and the range is tested as long long,
        // so the later get<int>() cannot narrow a larger value.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
            v[0].get<long long>() <= 0 || v[1].get<long long>() <= 0 || v[0].get<long long>() > 100000 ||
            v[1].get<long long>() > 100000)
            return fail("\"screen\" is " + shown(v) +
                        ", expected [width, height] in pixels, both positive integers");
        next.screenWidth_ = v[0].get<int>();
        next.screenHeight_ = v[1].get<int>();
    }
    if (j.contains("systemLanguage")) {
        if (!j["systemLanguage"].is_string())
            return fail("\"systemLanguage\" is " + shown(j["systemLanguage"]) +
                        ", expected a string such as \"ru\"");
        next.systemLanguage_ = j["systemLanguage"].get<std::string>();
    }
    if (j.contains("network")) {
        const auto& v = j["network"];
        std::string n = v.is_string() ? v.get<std::string>() : "";
        if (n == "none")
            next.network_ = Network::NotReachable;
        else if (n == "carrier")
            next.network_ = Network::Carrier;
        else if (n == "local")
            next.network_ = Network::LocalNetwork;
        else
            return fail("\"network\" is " + shown(v) + ", expected none, carrier or local");
    }
    if (j.contains("localTime")) {
        const auto& v = j["localTime"];
        LocalTime t;
        char tail = 0;
        // Exactly six conversions must succeed. The final %c catches trailing text: a "Z" after
        // the seconds makes the count 7 and the value is refused.
        if (!v.is_string() ||
            std::sscanf(v.get<std::string>().c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day,
                        &t.hour, &t.minute, &t.second, &tail) != 6 ||
            !ValidDate(t))
            return fail("\"localTime\" is " + shown(v) +
                        ", expected a local date-time like \"2026-12-05T10:00:00\"");
        next.SetLocalTime(t);
    }
    for (const char* key : {"packageId", "uniqueId"}) {
        if (!j.contains(key)) continue;
        // null: a device that gives no identifier (read as the empty string)
        if (!j[key].is_string() && !(key == std::string_view("uniqueId") && j[key].is_null()))
            return fail(std::string("\"") + key + "\" is " + shown(j[key]) + ", expected a string");
    }
    if (j.contains("packageId")) next.packageId_ = j["packageId"].get<std::string>();
    if (j.contains("uniqueId"))
        next.uniqueId_ = j["uniqueId"].is_null() ? "" : j["uniqueId"].get<std::string>();
    // Kept whole, including keys not read here, for raw() and ToJson(); another load replaces it
    // without merging.
    next.raw_ = j;
    *this = std::move(next);
    return true;
}

nlohmann::json ProfileDevice::ToJson() const {
    // Starting from the loaded profile preserves sections this class does not read; the keys below
    // overwrite the loaded values with current ones.
    nlohmann::json j = raw_.is_object() ? raw_ : nlohmann::json::object();
    j["platform"] =
        platform_ == Platform::Android ? "android" : (platform_ == Platform::IPhone ? "ios" : "desktop");
    j["screen"] = {screenWidth_, screenHeight_};
    j["systemLanguage"] = systemLanguage_;
    j["network"] =
        network_ == Network::NotReachable ? "none" : (network_ == Network::Carrier ? "carrier" : "local");
    LocalTime t = Now();
    char buf[32];
    // Zero padding gives the fixed layout that LoadFromJson scans, 19 characters for a four-digit
    // year.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    j["localTime"] = buf;
    j["packageId"] = packageId_;
    j["uniqueId"] = uniqueId_;
    return j;
}
