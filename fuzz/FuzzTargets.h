#pragma once

// What each fuzz target feeds its bytes to: the loaders the game runs on files a player, a
// designer or a support script hands it. Shared by the libFuzzer targets (fuzz/*Fuzz.cpp) and by
// the corpus test in the normal suite, which runs every committed seed and every former finding
// through the same functions. A target must never crash, hang or leak, whatever the bytes.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/Replay.h"
#include "engine/ProfileDevice.h"
#include "engine/SqliteStore.h"
#include "engine/input/InputScript.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/TermTable.h"
#include "scenes/RoomLoader.h"
#include "services/GameConfig.h"

namespace fuzz {

/// A private folder for the files the targets write (removed by the corpus test's fixture or left
/// in the temp folder by a fuzzing run, where each new input replaces the last one).
inline const std::string& WorkDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "nightpaw-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        Log::SetConsoleLevel("off");
        return pattern;
    }();
    return dir;
}

inline std::string WriteFile(const std::string& relative, const uint8_t* data, size_t size) {
    const std::filesystem::path path = std::filesystem::path(WorkDir()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path.string();
}

inline void DeviceProfile(const uint8_t* data, size_t size) {
    ProfileDevice device;
    std::string error;
    if (device.LoadFromFile(WriteFile("device.json", data, size), &error)) (void)device.ToJson().dump();
}

inline void InputScriptText(const uint8_t* data, size_t size) {
    InputScript script;
    std::string error;
    (void)InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", script, &error);
}

inline void ReplayFile(const uint8_t* data, size_t size) {
    Replay replay;
    std::string error;
    if (!Replay::Load(WriteFile("run.rep", data, size), replay, &error)) return;
    ProfileDevice device;
    (void)device.LoadFromJson(replay.device, "fuzz", &error);
    (void)replay.FrameTime(replay.frames);
}

inline void RoomFile(const uint8_t* data, size_t size) {
    RoomLoader::Room room;
    std::string error;
    (void)RoomLoader::LoadFile(WriteFile("rooms/room_00.tmj", data, size), room, error);
}

inline void TermTableText(const uint8_t* data, size_t size) {
    std::string error;
    (void)TermTable::LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.csv",
                                  &error);
}

inline void ConfigFile(const uint8_t* data, size_t size) {
    WriteFile("assets/config/game.json", data, size);
    Assets::SetRoot(WorkDir() + "/assets");
    std::string error;
    if (GameConfig::Check(&error)) (void)GameConfig::RewardedID();
    GameConfig::Reload();
}

inline void StoreOpen(const uint8_t* data, size_t size) {
    const std::string dir = WorkDir() + "/store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    WriteFile("store/prefs.sqlite", data, size);
    {
        SqliteStore store;
        std::string error;
        if (store.Open(dir, &error)) {
            for (const auto& e : store.List()) (void)SqliteStore::ValueText(e);
            store.SetInt("Money", 1);
            store.Flush();
        }
    }
    std::filesystem::remove_all(dir, ec);
}

}  // namespace fuzz
