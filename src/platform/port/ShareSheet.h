#pragma once

#include <string>

/// The system's share sheet: shares a text with an optional link, image and subject.
class ShareSheet {
public:
    struct Content {
        std::string text;
        std::string imagePath;  // empty: no image
        std::string url;
        std::string subject;
    };

    virtual ~ShareSheet() = default;
    virtual void Open(const Content& content) = 0;

    /// The sheet the game uses (set at start-up and by test fixtures); nullptr when none.
    static ShareSheet* Current() { return current_; }
    static void SetCurrent(ShareSheet* sheet) { current_ = sheet; }

private:
    static inline ShareSheet* current_ = nullptr;
};
