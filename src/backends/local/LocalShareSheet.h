#pragma once

#include <functional>
#include <string>

#include "platform/port/ShareSheet.h"

/// The share sheet on the desktop and in headless runs: the text and the link go to the clipboard
/// (when a clipboard is plugged in) and a log line says so.
class LocalShareSheet : public ShareSheet {
public:
    /// The windowed backend plugs its clipboard call in here.
    std::function<void(const std::string& text)> setClipboard;

    void Open(const Content& content) override;
    const Content& last() const { return last_; }
    int openCount() const { return opens_; }

private:
    Content last_;
    int opens_ = 0;
};
