/*
 * Keeps one process-wide map from sprite name to size. Its transparent comparator lets Get and Has
 * search by string_view without building a string.
 */
#include "engine/ui/SpriteSizes.h"

#include <map>

namespace {
std::map<std::string, Vec2, std::less<>>& Sizes() {
    static std::map<std::string, Vec2, std::less<>> sizes;
    return sizes;
}
}  // namespace

void SpriteSizes::Set(std::string_view sprite, Vec2 size) {
    Sizes()[std::string(sprite)] = size;
}

Vec2 SpriteSizes::Get(std::string_view sprite) {
    auto it = Sizes().find(sprite);
    return it == Sizes().end() ? kDefaultSize : it->second;
}

bool SpriteSizes::Has(std::string_view sprite) {
    return Sizes().find(sprite) != Sizes().end();
}

void SpriteSizes::Clear() {
    Sizes().clear();
}
