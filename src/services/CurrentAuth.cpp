#include "services/CurrentAuth.h"

#include "platform/PreferenceStore.h"
#include "services/AuthType.h"

// The store is the only copy: reading it each time cannot drift from what SetValue wrote.
std::string CurrentAuth::lastLogin() {
    return PreferenceStore::Current().GetString(key, AuthType::none);
}

void CurrentAuth::SetValue(std::string_view _value) {
    PreferenceStore::Current().SetString(key, _value);
}
