/*
 * Checks the simulated device that is filled from a JSON profile: its calendar clock and its
 * handling of bad input. The clock starts at the profile's localTime and moves on only as Advance
 * is given frame time, and DayNumber yields just the day of the month. LoadFromJson and
 * LoadFromFile return false and explain themselves through the error string, and a refused profile
 * leaves the device as it was.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/PrefsName.h"
#include "engine/MemoryStore.h"
#include "engine/ProfileDevice.h"
#include "tests/core/TempDir.h"

namespace {
using Json = nlohmann::json;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a bad time
// the test is marked as failed but still gets a device.
ProfileDevice DeviceAt(const std::string& localTime) {
    ProfileDevice device;
    std::string error;
    EXPECT_TRUE(device.LoadFromJson(Json{{"localTime", localTime}}, "test", &error)) << error;
    return device;
}

TEST(DayNumber, OnlyTheDayOfTheMonthCounts) {
    struct Case {
        const char* stored;  // local time when the day number was written
        const char* today;
        bool sameDay;
    };
    const Case cases[] = {
        {"2026-12-05T10:00:00", "2026-12-05T23:59:59", true},
        {"2026-12-05T10:00:00", "2027-01-05T08:00:00", true},  // a whole month later: not a new day
        {"2026-12-05T10:00:00", "2026-12-06T00:00:00", false},
        {"2026-12-31T22:00:00", "2027-01-31T09:00:00", true},
        {"2026-12-31T22:00:00", "2027-01-01T09:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.today);
        MemoryStore store;
        store.SetInt(PrefsName::lastDayADS, DeviceAt(c.stored).DayNumber());
        // Compares the number read back from the store with today's, so 5 December and 5 January
        // both give 5 and count as the same day.
        EXPECT_EQ(store.GetInt(PrefsName::lastDayADS) == DeviceAt(c.today).DayNumber(), c.sameDay);
    }
}

TEST(DayNumber, FrameTimeCarriesTheClockOverMidnight) {
    struct Case {
        const char* start;  // ten seconds before midnight
        int dayBefore, dayAfter, monthAfter;
    };
    const Case cases[] = {
        {"2026-12-05T23:59:50", 5, 6, 12},
        {"2026-12-31T23:59:50", 31, 1, 1},
        {"2027-02-28T23:59:50", 28, 1, 3},
        {"2028-02-28T23:59:50", 28, 29, 2},  // leap year
    };
    const float frame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        ProfileDevice device = DeviceAt(c.start);
        // 1/60 as a float is a little above 1/60, so 600 frames reach the ten seconds and 599 do not.
        for (int i = 0; i < 599; ++i) device.Advance(frame);
        // 599 frames are about 9.98 s, so the clock stands just short of midnight, at 23:59:59.
        EXPECT_EQ(device.DayNumber(), c.dayBefore);
        EXPECT_EQ(device.Now().second, 59);
        device.Advance(frame);
        // One more frame crosses midnight, and the date must carry through month, year and leap
        // day: 31 December becomes 1 January, and 28 February becomes 1 March in 2027 but the 29th
        // in 2028.
        EXPECT_EQ(device.DayNumber(), c.dayAfter);
        EXPECT_EQ(device.Now().month, c.monthAfter);
        EXPECT_EQ(device.Now().hour, 0);
    }
}

TEST(ProfileDevice, InvalidValuesAreRefusedNamingTheValue) {
    struct Case {
        const char* profile;
        // Strings with a bad value are quoted in single quotes, while values of the wrong type
        // appear as compact JSON, such as [0,1080] without a space.
        const char* named;  // must appear in the message
    };
    const Case cases[] = {
        {R"({"platform": "windows"})", "'windows'"},
        {R"({"platform": 5})", "\"platform\" is 5"},
        {R"({"screen": [0, 1080]})", "[0,1080]"},
        {R"({"screen": [1920]})", "[1920]"},
        {R"({"screen": "big"})", "'big'"},
        {R"({"network": "wifi"})", "'wifi'"},
        {R"({"systemLanguage": 1})", "\"systemLanguage\" is 1"},
        {R"({"localTime": "2026-02-30T10:00:00"})", "'2026-02-30T10:00:00'"},
        {R"({"localTime": "2026-12-05 10:00"})", "'2026-12-05 10:00'"},
        {R"({"localTime": "2026-12-05T10:00:00Z"})", "'2026-12-05T10:00:00Z'"},
        {R"({"localTime": "2026-12-05T24:00:00"})", "'2026-12-05T24:00:00'"},
        {R"({"packageId": null})", "\"packageId\" is null"},
        {R"([1, 2])", "[1,2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        ProfileDevice device;
        // Set to a size of its own first, so a refused profile that overwrote the screen would be
        // noticed below.
        device.SetScreenSize(800, 600);
        Device::LocalTime before = device.Now();
        std::string error;
        EXPECT_FALSE(device.LoadFromJson(Json::parse(c.profile), "p.json", &error));
        // The second argument only names the source in the message; the JSON itself is parsed
        // here, and no file of that name is opened.
        EXPECT_TRUE(error.starts_with("device profile 'p.json': ")) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        // A refused profile changes nothing.
        EXPECT_EQ(device.ScreenWidth(), 800);
        EXPECT_EQ(device.GetPlatform(), Device::Platform::Desktop);
        EXPECT_EQ(device.Now().day, before.day);
        EXPECT_EQ(device.Now().hour, before.hour);
    }
}

TEST(ProfileDevice, UnreadableFilesAreRefusedNamingTheFile) {
    TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir / "broken.json") << "{oops";
    // One file exists but does not parse, the other was not created; both failures must name the
    // path.
    for (const std::string& file : {dir / "broken.json", dir / "absent.json"}) {
        ProfileDevice device;
        std::string error;
        EXPECT_FALSE(device.LoadFromFile(file, &error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
}
}  // namespace
