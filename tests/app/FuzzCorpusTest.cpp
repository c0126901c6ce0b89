// Every committed fuzz seed and every former fuzz finding (fuzz/corpus/NAME) through its loader in
// the normal build: a crash the fuzzer once found stays fixed even where clang is not installed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "tests/app/RunBinary.h"

namespace fs = std::filesystem;

namespace {
struct Target {
    const char* name;
    void (*run)(const uint8_t*, size_t);
};

TEST(FuzzCorpus, EverySeedAndFindingLoadsOrIsRefused) {
    const Target targets[] = {
        {"DeviceProfile", fuzz::DeviceProfile}, {"InputScript", fuzz::InputScriptText},
        {"Replay", fuzz::ReplayFile},           {"Room", fuzz::RoomFile},
        {"TermTable", fuzz::TermTableText},     {"Config", fuzz::ConfigFile},
        {"StoreOpen", fuzz::StoreOpen},
    };
    const std::string savedRoot = Assets::Root();
    for (const Target& t : targets) {
        const fs::path dir = fs::path(NIGHTPAW_SOURCE_DIR) / "fuzz/corpus" / t.name;
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = ReadWholeFile(entry.path().string());
            t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++files;
        }
        EXPECT_GT(files, 0) << t.name << " has no seeds";
    }
    Assets::SetRoot(savedRoot);
    GameConfig::Reload();
    Log::SetConsoleLevel("info");
    std::error_code ec;
    fs::remove_all(fuzz::WorkDir(), ec);
}
}  // namespace
