/*
 * Writes and reads the text form of a recorded run. ReplayRecorder puts out the starting state in
 * Open, then frame records, events and checksums, and Close ends the file. Replay::Load splits the
 * lines in two: those that start with a digit go to the input-script parser, the others to
 * ReadRecord by their first word. It builds the result in a local Replay and moves it out only
 * when the whole file is good, so a failed load leaves the caller's object as it was. FrameTime
 * and StateMatches then answer questions about single frames.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
// The version written to new files; Load also accepts version 1.
constexpr const char* kVersionLine = "nightpaw-replay 2";

std::string FloatText(float v) {
    char buf[32];
    // Nine significant digits are enough to read back exactly the same float, so recorded times
    // and positions do not drift: 1/60 becomes 0.0166666675.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

const char* KeyName(Input::Key k) {
    return k == Input::Key::Space ? "space" : "escape";
}

bool Fail(std::string& why, const std::string& text) {
    why = text;
    return false;
}

/// "pref KEY TYPE VALUE": a stored value at the start of the run.
bool ReadPref(std::istringstream& ls, PreferenceStore::Entry& e, std::string& why) {
    std::string type;
    if (!(ls >> e.key >> type)) return Fail(why, "'pref' needs KEY TYPE VALUE");
    std::string rest;
    std::getline(ls, rest);
    // Drops only the one separating space; the rest of the line is the value, inner spaces
    // included.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    // The parsers throw on bad text and the checks below throw as well, so one catch words all
    // these failures as the same message.
    try {
        if (type == "int") {
            size_t used = 0;
            long long v = std::stoll(rest, &used);
            // `used` short of the full length means trailing text, so '5 6' is refused and not
            // read as 5.
            if (used != rest.size() || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range("int");
            e.type = PreferenceStore::Type::Int;
            e.intValue = static_cast<int32_t>(v);
        } else if (type == "float") {
            size_t used = 0;
            float v = std::stof(rest, &used);
            if (used != rest.size() || !std::isfinite(v)) throw std::out_of_range("float");
            e.type = PreferenceStore::Type::Float;
            e.floatValue = v;
        } else if (type == "string") {
            // JSON escapes keep a string with line breaks or quotes on one line of the file.
            auto j = nlohmann::json::parse(rest);
            if (!j.is_string()) throw std::invalid_argument("string");
            e.type = PreferenceStore::Type::String;
            e.stringValue = j.get<std::string>();
        } else {
            return Fail(why, "'pref' type must be int, float or string, got '" + type + "'");
        }
    } catch (...) {
        return Fail(why, "'pref " + e.key + "' has a bad " + type + " value '" + rest + "'");
    }
    return true;
}

/// One record line (its first word read); false with `why` when it is malformed.
bool ReadRecord(const std::string& word, std::istringstream& ls, Replay& r, bool& ended, std::string& why) {
    if (word == "seed") {
        if (!(ls >> r.seed)) return Fail(why, "'seed' needs a number");
    } else if (word == "scene") {
        if (!(ls >> r.scene)) return Fail(why, "'scene' needs a name");
    } else if (word == "device") {
        std::string rest;
        std::getline(ls, rest);
        try {
            r.device = nlohmann::json::parse(rest);
        } catch (const nlohmann::json::parse_error&) {
            return Fail(why, "'device' needs a JSON object");
        }
        // Valid JSON of another kind, such as 5 or [], parses without error and is stopped here.
        if (!r.device.is_object()) return Fail(why, "'device' needs a JSON object");
    } else if (word == "pref") {
        PreferenceStore::Entry e;
        if (!ReadPref(ls, e, why)) return false;
        r.prefs.push_back(std::move(e));
    } else if (word == "dt") {
        int64_t from = 0;
        float dt = 0;
        if (!(ls >> from >> dt) || from < 1 || !(dt > 0) || dt > 1)
            return Fail(why, "'dt' needs FRAME SECONDS with FRAME >= 1 and 0 < SECONDS <= 1");
        // FrameTime stops at the first later entry, so frames must be strictly ascending; a
        // repeated frame is refused too.
        if (!r.frameTimes.empty() && from <= r.frameTimes.back().first)
            return Fail(why, "'dt' frames must rise");
        r.frameTimes.emplace_back(from, dt);
    } else if (word == "screen") {
        int64_t from = 0;
        int w = 0, h = 0;
        if (!(ls >> from >> w >> h) || from < 1 || w < 1 || h < 1)
            return Fail(why, "'screen' needs FRAME WIDTH HEIGHT");
        r.screens.push_back({from, {w, h}});
    } else if (word == "services") {
        std::string mode;
        if (!(ls >> mode) || (mode != "windowed" && mode != "headless"))
            return Fail(why, "'services' must be windowed or headless");
        r.windowedServices = mode == "windowed";
    } else if (word == "check") {
        int64_t at = 0;
        std::string hex;
        // Sixteen hex digits fill 64 bits, so the stoull below cannot overflow. Only lower case is
        // taken, which is what Check writes.
        if (!(ls >> at >> hex) || at < 1 || hex.empty() || hex.size() > 16 ||
            hex.find_first_not_of("0123456789abcdef") != std::string::npos)
            return Fail(why, "'check' needs FRAME and a checksum of up to 16 hex digits");
        if (!r.checks.empty() && at <= r.checks.back().first) return Fail(why, "'check' frames must rise");
        r.checks.emplace_back(at, std::stoull(hex, nullptr, 16));
    } else if (word == "summary") {
        std::string rest;
        std::getline(ls, rest);
        try {
            r.summary = nlohmann::json::parse(rest);
        } catch (const nlohmann::json::parse_error&) {
            return Fail(why, "'summary' needs a JSON object");
        }
        if (!r.summary.is_object()) return Fail(why, "'summary' needs a JSON object");
    } else if (word == "end") {
        // Once `ended` is set, Load refuses every further line that is not empty, comments
        // included.
        if (!(ls >> r.frames) || r.frames < 1) return Fail(why, "'end' needs the number of frames");
        ended = true;
    } else {
        return Fail(why, "unknown record '" + word + "'");
    }
    return true;
}
}  // namespace

bool Replay::Load(const std::string& path, Replay& out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot read";
        return false;
    }
    Replay r;
    std::string line;
    std::string eventText;  // event lines at their own line numbers, others blank
    int lineNo = 0;
    bool ended = false;
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Accepts files with CRLF line ends, as getline strips only the newline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNo == 1) {
            if (line.rfind("nightpaw-replay ", 0) != 0)
                return fail("not a replay (expected '" + std::string(kVersionLine) + "')");
            // The prefix is 16 characters long, so substr(16) leaves the version: 'nightpaw-replay
            // 3' is reported as '3'.
            if (line != kVersionLine && line != "nightpaw-replay 1")
                return fail("replay version '" + line.substr(16) +
                            "' is not supported (this build reads 1 and 2)");
            // Each accepted line adds one newline to eventText, even when it holds no event, so
            // line numbers in the script parser's errors match the replay file.
            eventText += '\n';
            continue;
        }
        if (ended && !line.empty()) return fail("text after the end line");
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        // A leading digit is the frame number of an event, so no record word may begin with one.
        // The cast keeps isdigit defined for bytes above 127.
        bool isEvent = !word.empty() && std::isdigit(static_cast<unsigned char>(word[0]));
        if (isEvent) {
            eventText += line;
            eventText += '\n';
            continue;
        }
        eventText += '\n';
        if (word.empty() || word[0] == '#') continue;
        std::string why;
        if (!ReadRecord(word, ls, r, ended, why)) return fail(why);
    }
    if (lineNo == 0) {
        if (error) *error = path + ":1: empty file, not a replay";
        return false;
    }
    // Close writes the end line last, so a run that stopped before Close is caught here.
    if (!ended) {
        if (error) *error = path + ":" + std::to_string(lineNo) + ": no 'end' line (the file is cut short)";
        return false;
    }
    if (!InputScript::Parse(eventText, path, r.events, error)) return false;
    out = std::move(r);
    return true;
}

float Replay::FrameTime(int64_t frame) const {
    // Used for frames before the first 'dt' record, or when there is none.
    float dt = 1.0f / 60.0f;
    for (const auto& [from, value] : frameTimes) {
        // The last entry at or before the frame wins: with (1, 0.02) and (10, 0.03), frame 9 gets
        // 0.02 and frame 10 gets 0.03.
        if (from > frame) break;
        dt = value;
    }
    return dt;
}

bool Replay::StateMatches(int64_t frame, uint64_t checksum) const {
    // Zero is the smallest checksum, so the search lands on the first entry whose frame is not
    // below the one asked for. With checks at 60 and 120, frame 90 lands on 120; the frames
    // differ, so it counts as a match. The search relies on the rising order that ReadRecord
    // enforces.
    auto it = std::lower_bound(checks.begin(), checks.end(), std::pair<int64_t, uint64_t>{frame, 0});
    return it == checks.end() || it->first != frame || it->second == checksum;
}

// Closes without an end line, so Load refuses a recording that was dropped before Close.
ReplayRecorder::~ReplayRecorder() {
    if (file_) std::fclose(file_);
}

bool ReplayRecorder::Open(const std::string& path, uint64_t seed, const std::string& scene,
                          const nlohmann::json& device, const std::vector<PreferenceStore::Entry>& prefs,
                          bool windowedServices, std::string* error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        if (error) *error = "--record '" + path + "': cannot be written";
        return false;
    }
    std::fprintf(file_, "%s\n# Recorded by nightpaw; play it back with: nightpaw --replay FILE\n",
                 kVersionLine);
    std::fprintf(file_, "seed %llu\nscene %s\ndevice %s\n", static_cast<unsigned long long>(seed),
                 scene.c_str(), device.dump().c_str());
    // Left out for a headless run, since windowedServices is false by default when read back.
    if (windowedServices) std::fprintf(file_, "services windowed\n");
    for (const auto& e : prefs) {
        switch (e.type) {
            case PreferenceStore::Type::Int:
                std::fprintf(file_, "pref %s int %d\n", e.key.c_str(), e.intValue);
                break;
            case PreferenceStore::Type::Float:
                std::fprintf(file_, "pref %s float %s\n", e.key.c_str(), FloatText(e.floatValue).c_str());
                break;
            case PreferenceStore::Type::String:
                std::fprintf(file_, "pref %s string %s\n", e.key.c_str(),
                             nlohmann::json(e.stringValue).dump().c_str());
                break;
        }
    }
    return true;
}

void ReplayRecorder::BeginFrame(int64_t frame, float dt, int w, int h) {
    // Without an open file the recording calls do nothing, so a caller need not ask whether
    // recording is on.
    if (!file_) return;
    // lastDt_ starts at -1 and the sizes at 0, so the first frame with a real time and size writes
    // both records; after that only a change does.
    if (dt != lastDt_) {
        std::fprintf(file_, "dt %lld %s\n", static_cast<long long>(frame), FloatText(dt).c_str());
        lastDt_ = dt;
    }
    if (w != lastW_ || h != lastH_) {
        std::fprintf(file_, "screen %lld %d %d\n", static_cast<long long>(frame), w, h);
        lastW_ = w;
        lastH_ = h;
    }
}

void ReplayRecorder::Event(int64_t frame, const InputEvent& e) {
    if (!file_) return;
    auto f = static_cast<long long>(frame);
    switch (e.type) {
        case InputEvent::Type::FingerDown:
        case InputEvent::Type::FingerMove:
        case InputEvent::Type::FingerUp: {
            const char* kind = e.type == InputEvent::Type::FingerDown
                                   ? "down"
                                   : (e.type == InputEvent::Type::FingerMove ? "move" : "up");
            // Starts with the frame number, which is how Load knows the line as an event and
            // passes it to InputScript::Parse.
            std::fprintf(file_, "%lld %s %d %s %s\n", f, kind, e.fingerId, FloatText(e.position.x).c_str(),
                         FloatText(e.position.y).c_str());
            break;
        }
        case InputEvent::Type::KeyDown:
            std::fprintf(file_, "%lld key down %s\n", f, KeyName(e.key));
            break;
        case InputEvent::Type::KeyUp:
            std::fprintf(file_, "%lld key up %s\n", f, KeyName(e.key));
            break;
    }
}

void ReplayRecorder::Check(int64_t frame, uint64_t checksum) {
    if (!file_) return;
    // Zero padding gives a fixed 16 digits, the most that ReadRecord takes.
    std::fprintf(file_, "check %lld %016llx\n", static_cast<long long>(frame),
                 static_cast<unsigned long long>(checksum));
}

void ReplayRecorder::Close(int64_t frames, const nlohmann::json& summary) {
    if (!file_) return;
    // Any other JSON kind is left out, because ReadRecord accepts only an object here.
    if (summary.is_object()) std::fprintf(file_, "summary %s\n", summary.dump().c_str());
    std::fprintf(file_, "end %lld\n", static_cast<long long>(frames));
    std::fclose(file_);
    // Keeps the destructor from closing the file twice and turns later recording calls into
    // no-ops.
    file_ = nullptr;
}
