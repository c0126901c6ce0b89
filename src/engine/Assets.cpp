/*
 * Joins relative asset paths to one replaceable process-wide root.
 */
#include "platform/Assets.h"

namespace {
std::string gRoot = "assets";
}

const std::string& Assets::Root() {
    return gRoot;
}
void Assets::SetRoot(std::string root) {
    gRoot = std::move(root);
}
std::string Assets::Path(std::string_view relative) {
    std::string p = gRoot;
    // An empty root gets no slash, so the relative path stays unchanged.
    if (!p.empty() && p.back() != '/') p += '/';
    p += relative;
    return p;
}
