/*
 * Joins a base and an index or suffix into one store key, with no separator.
 */
#include "core/PrefsName.h"

std::string PrefsName::Key(std::string_view base, int index) {
    std::string key(base);
    key += std::to_string(index);
    return key;
}

std::string PrefsName::Key(std::string_view base, std::string_view suffix) {
    std::string key(base);
    key += suffix;
    return key;
}
