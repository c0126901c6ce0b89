#include "core/GlobalValues.h"

#include "core/PrefsName.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

void GlobalValues::EnsureLoaded() {
    if (!loaded_) ReadLevels();
}

void GlobalValues::Reload() {
    baseHP = 100;
    isPause = false;
    for (Level* level :
         {&healthAdd, &multiplyAdd, &magnitAdd, &invulnerabilityAdd, &slowTimeAdd, &gunTimeAdd})
        level->value_ = 0;
    widthGameScreen = 7;
    loaded_ = false;
    // Without a store this is a reset only (test tear-down); the next use loads.
    if (PreferenceStore::HasCurrent()) ReadLevels();
}

void GlobalValues::ReadLevels() {
    if (!PreferenceStore::HasCurrent()) {
        // Levels stay 0 and the load is tried again at the next use, once a store is installed.
        static bool warned = false;
        if (!warned)
            Log::Error("GLOBALS: upgrade levels used before a store was installed; reading them as 0");
        warned = true;
        return;
    }
    loaded_ = true;
    PreferenceStore& store = PreferenceStore::Current();
    healthAdd.value_ = store.GetInt(PrefsName::healthUpgrade, 0);
    multiplyAdd.value_ = store.GetInt(PrefsName::multiplyUpgrade, 0);
    magnitAdd.value_ = store.GetInt(PrefsName::magnitUpgrade, 0);
    invulnerabilityAdd.value_ = store.GetInt(PrefsName::invulnerabilityhUpgrade, 0);
    slowTimeAdd.value_ = store.GetInt(PrefsName::slowTimeUpgrade, 0);
    gunTimeAdd.value_ = store.GetInt(PrefsName::gunTimeUpgrade, 0);
}
