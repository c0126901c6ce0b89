/*
 * Turns timed input text into entries sorted by frame and feeds them to a UiInputModule one frame
 * at a time. Load() reads the file under a size bound and hands the text to Parse(), which fills a
 * separate script and moves it to the caller only after the last line proved good. PushFrame() and
 * Add() find their place by binary search, so the frame order has to hold at all times.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/UiInputModule.h"
#include "platform/TextFile.h"

namespace {
std::vector<std::string_view> Split(std::string_view line) {
    // The words are views into the given text and are valid only as long as it lives.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseInt(std::string_view s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up: "12x" parses as 12 but stops before the x, so it is refused.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also accepts "inf" and "nan", which are no use as screen positions.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}
}  // namespace

bool InputScript::Parse(std::string_view text, std::string_view sourceName, InputScript& out,
                        std::string* error) {
    InputScript parsed;
    int lineNo = 0;
    auto fail = [&](const std::string& reason) {
        if (error) *error = std::string(sourceName) + ":" + std::to_string(lineNo) + ": " + reason;
        return false;
    };
    size_t pos = 0;
    // The bound is inclusive, so empty text and the end after a final newline count as one more
    // blank line. The step below then moves pos past the size, which ends the loop.
    while (pos <= text.size()) {
        // LF, CRLF and a lone CR (old Mac editors) all end a line.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Taking CRLF as one break keeps line numbers right: in "a\r\nb" the break is at 1 and the
        // next line starts at 3, while a lone CR would move on to 2.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Split(line);
        if (w.empty()) continue;

        int64_t frame = 0;
        if (!ParseInt(w[0], frame) || frame < 1)
            return fail("frame " + Quote(w[0]) + " is not a whole number from 1");
        if (w.size() < 2) return fail("missing the event after the frame (down, move, up or key)");
        std::string_view kind = w[1];
        InputEvent e;
        if (kind == "down" || kind == "move" || kind == "up") {
            // The five words are frame, kind, finger, x and y. The message leaves out the first
            // two, so "1 down 0 5" is reported as 2 values.
            if (w.size() != 5)
                return fail(Quote(kind) + " needs FINGER X Y, got " + std::to_string(w.size() - 2) +
                            " values");
            int64_t finger = 0;
            // The upper bound also makes the narrowing to int below lossless.
            if (!ParseInt(w[2], finger) || finger < 0 || finger > 1000000)
                return fail("finger " + Quote(w[2]) + " is not a whole number from 0");
            Vec2 p;
            if (!ParseFloat(w[3], p.x)) return fail("x " + Quote(w[3]) + " is not a number");
            if (!ParseFloat(w[4], p.y)) return fail("y " + Quote(w[4]) + " is not a number");
            int id = static_cast<int>(finger);
            e = kind == "down"   ? InputEvent::Down(id, p)
                : kind == "move" ? InputEvent::Move(id, p)
                                 : InputEvent::Up(id, p);
        } else if (kind == "key") {
            if (w.size() != 4) return fail("'key' needs down|up and a key name");
            Input::Key key;
            if (w[3] == "space") {
                key = Input::Key::Space;
            } else if (w[3] == "escape" || w[3] == "back") {
                key = Input::Key::Escape;
            } else {
                return fail("unknown key " + Quote(w[3]) + " (space, escape or back)");
            }
            if (w[2] == "down") {
                e = InputEvent::KeyDown(key);
            } else if (w[2] == "up") {
                e = InputEvent::KeyUp(key);
            } else {
                return fail("key event " + Quote(w[2]) + " is not down or up");
            }
        } else {
            return fail("unknown event " + Quote(kind) + " (down, move, up or key)");
        }
        parsed.entries_.push_back({frame, e, lineNo});
    }
    // Stability keeps the line order within a frame: frames 5, 2, 5 become 2, 5, 5, with the two
    // 5s still in the order they were written.
    std::stable_sort(parsed.entries_.begin(), parsed.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    out = std::move(parsed);
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string* error) {
    // Scripts are small; the bound keeps `--input /dev/zero` or a runaway file from eating memory.
    std::string text;
    if (!TextFile::Read(path, text, error, kMaxBytes)) return false;
    return Parse(text, path, out, error);
}

void InputScript::PushFrame(int64_t frame, UiInputModule& module) const {
    // Finds the first entry not before the frame. If the frame has no events, that is a later
    // entry or the end, and the loop pushes nothing.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), frame,
                               [](const Entry& e, int64_t f) { return e.frame < f; });
    for (; it != entries_.end() && it->frame == frame; ++it) module.Push(it->event);
}

void InputScript::Add(int64_t frame, const InputEvent& event) {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), frame,
                               [](int64_t f, const Entry& e) { return f < e.frame; });
    entries_.insert(it, Entry{frame, event, 0});
}
