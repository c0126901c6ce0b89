#pragma once

#include <cstdint>

/// Process-wide values of a run that many scripts read every frame. They outlive scene loads.
/// The six upgrade levels are read from the store the first time any of them is used (after the
/// app or a test has installed the store) and from then on only the shop changes them, in memory
/// and in the store together.
class GlobalValues {
public:
    /// An upgrade level field. Reads and writes behave like an int; the first one loads all six
    /// levels from the current store. Not copyable, so that `auto level = GlobalValues::healthAdd`
    /// fails to compile instead of taking a copy that misses later purchases: write `int`.
    class Level {
    public:
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

        operator int32_t() const {
            EnsureLoaded();
            return value_;
        }
        Level& operator=(int32_t value) {
            EnsureLoaded();
            value_ = value;
            return *this;
        }
        Level& operator+=(int32_t added) {
            EnsureLoaded();
            value_ += added;
            return *this;
        }
        Level& operator-=(int32_t taken) {
            EnsureLoaded();
            value_ -= taken;
            return *this;
        }
        Level& operator++() { return *this += 1; }
        Level& operator--() { return *this -= 1; }
        int32_t operator++(int) {
            int32_t old = *this;
            *this += 1;
            return old;
        }
        int32_t operator--(int) {
            int32_t old = *this;
            *this -= 1;
            return old;
        }

    private:
        friend class GlobalValues;
        constexpr Level() : value_(0) {}
        int32_t value_;
    };

    static inline float baseHP = 100;         // maximum health before the health upgrade
    static inline bool isPause = false;       // the run's only pause mechanism (see GameController)
    static inline Level healthAdd;            // health upgrade level 0..5 ("HealthUpgrade")
    static inline Level multiplyAdd;          // coin multiplier level 0..5 ("MultiplyUpgrade")
    static inline Level magnitAdd;            // magnet level 0..5 ("MagnitUpgrade")
    static inline Level invulnerabilityAdd;   // shield level 0..5 ("InvulnerabilityhUpgrade")
    static inline Level slowTimeAdd;          // slow-time level 0..5 ("SlowTimeUpgrade")
    static inline Level gunTimeAdd;           // gun-delay level 0..5 ("GunTimeUpgrade")
    static inline float widthGameScreen = 7;  // half the visible width of the play field, world units

    /// Loads the six levels from the current store unless that already happened in this process.
    static void EnsureLoaded();
    /// Starts over as on first use: every field back to its initial value, then the six levels read
    /// again from the current store (or at the next use, when no store is installed). For tests,
    /// which run many cases in one process; the game itself loads once.
    static void Reload();
    static bool IsLoaded() { return loaded_; }

private:
    static void ReadLevels();
    static inline bool loaded_ = false;
};
