/*
 * Points XCOMPOSEFILE at an empty file on desktop Linux, unless the variable already exists.
 */
#include "app/EmptyComposeTable.h"

#include <cstdlib>

std::string EmptyComposeTable::Install() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (std::getenv("XCOMPOSEFILE") || setenv("XCOMPOSEFILE", "/dev/null", 0) != 0) return {};
    return "XCOMPOSEFILE=/dev/null";
#else
    return {};
#endif
}
