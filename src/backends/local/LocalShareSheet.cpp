/*
 * Joins the text and link of a share request into one string, passes it to the clipboard callback
 * if one is set, and logs it.
 */
#include "backends/local/LocalShareSheet.h"

#include "platform/Log.h"

void LocalShareSheet::Open(const Content& content) {
    last_ = content;
    ++opens_;
    std::string shared = content.text;
    if (!content.url.empty()) shared += (shared.empty() ? "" : " ") + content.url;
    if (setClipboard) {
        setClipboard(shared);
        Log::Info("SHARE: the text and the link were copied to the clipboard");
    } else {
        Log::Info("SHARE: share sheet opened (" + std::to_string(shared.size()) + " characters)");
    }
}
