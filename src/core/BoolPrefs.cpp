/*
 * Maps booleans to ints in the current preference store, converting the default the same way as a
 * stored value.
 */
#include "core/BoolPrefs.h"

#include "platform/PreferenceStore.h"

void BoolPrefs::SetBool(std::string_view key, bool state) {
    PreferenceStore::Current().SetInt(key, state ? 1 : 0);
}

bool BoolPrefs::GetBool(std::string_view key, bool _default) {
    return PreferenceStore::Current().GetInt(key, _default ? 1 : 0) == 1;
}
