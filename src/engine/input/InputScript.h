#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

class UiInputModule;

/// Timed input events for headless runs, tests and replays: the same raw events a player's finger
/// and keys produce, each pushed into the UiInputModule just before the frame it names.
///
/// Text format, one event per line; blank lines and everything after a '#' are ignored:
///
///     FRAME down FINGER X Y      finger FINGER touches the screen at pixel (X, Y)
///     FRAME move FINGER X Y      it moves to (X, Y)
///     FRAME up   FINGER X Y      it lifts at (X, Y)
///     FRAME key  down KEY        KEY is space, escape or back (the same key as escape)
///     FRAME key  up   KEY
///
/// FRAME is the 1-based number of the frame whose input phase takes the event (frame 1 is the
/// first Step). FINGER is an integer id from 0 (the mouse is 0); X, Y are screen pixels, x right
/// and y down from the top-left, and may have decimals. Lines may come in any frame order; events
/// of one frame keep their line order.
class InputScript {
public:
    struct Entry {
        int64_t frame = 1;
        InputEvent event;
        int line = 0;  // 1-based line of the text it came from
    };

    /// Parses `text`. On a bad line returns false, leaves `out` unchanged and sets `error` to
    /// "SOURCE:LINE: reason".
    static bool Parse(std::string_view text, std::string_view sourceName, InputScript& out,
                      std::string* error);
    /// The largest script file read (an hour of moves every frame is about 6 MB).
    static constexpr size_t kMaxBytes = 64u << 20;

    /// Reads and parses a file ("PATH: cannot read" when it cannot be opened). Lines may end in
    /// LF, CRLF or a lone CR.
    static bool Load(const std::string& path, InputScript& out, std::string* error);

    /// Queues a frame's events into `module`, in line order.
    void PushFrame(int64_t frame, UiInputModule& module) const;
    /// Adds an event (tests, the recorder); keeps the frame order.
    void Add(int64_t frame, const InputEvent& event);

    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    /// The frame of the last event (0 when empty).
    int64_t lastFrame() const { return entries_.empty() ? 0 : entries_.back().frame; }

private:
    std::vector<Entry> entries_;  // sorted by frame, stable
};
