// A minimal term table so that the UI labels can be built and tested before the full one lands.
// The full implementation replaces this file (delete it and its CMake line then).
#include "platform/TermTable.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/Multicast.h"

namespace {
struct State {
    std::map<std::string, std::vector<std::string>, std::less<>> terms;  // key -> texts by language id
    // An index into each term's texts: 0 is ru and 1 is en, the order in which LoadFromText stores
    // them.
    int language = 1;
    Multicast<> listeners;
    // Terms whose failed lookup has been logged, so a label asking again and again writes one
    // error.
    std::set<std::string, std::less<>> reported;
};

State& S() {
    static State s;
    return s;
}

// One CSV record starting at `pos`; fields may be quoted with "" as an escaped quote.
bool ReadRecord(std::string_view csv, size_t& pos, std::vector<std::string>& fields, int& line,
                std::string& why) {
    // Starting with one empty field means a blank line comes out as a single empty field, which
    // LoadFromText recognises and skips.
    fields.assign(1, "");
    bool quoted = false;
    while (pos < csv.size()) {
        char c = csv[pos++];
        if (quoted) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one, so "a ""b""" reads as a "b". A
                // single quote closes the quoted part.
                if (pos < csv.size() && csv[pos] == '"') {
                    fields.back() += '"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                // A line break inside quotes belongs to the text, but it still has to be counted
                // to keep later error positions right.
                if (c == '\n') ++line;
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == '\n') {
            return true;
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    if (quoted) {
        why = "unterminated quoted field";
        return false;
    }
    return true;
}
}  // namespace

bool TermTable::LoadFromText(std::string_view csv, std::string_view sourceName, std::string* error) {
    // Filled on the side and moved into the state only after the last record parses, so a failed
    // load leaves the previous terms in use.
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    size_t pos = 0;
    int line = 0;
    std::vector<std::string> fields;
    std::string why;
    bool header = true;
    while (pos < csv.size()) {
        // Remembers where the record begins, because ReadRecord moves line on when a quoted field
        // spans several lines.
        int recordLine = ++line;
        if (!ReadRecord(csv, pos, fields, line, why)) {
            if (error) *error = std::string(sourceName) + ":" + std::to_string(recordLine) + ": " + why;
            return false;
        }
        if (fields.size() == 1 && fields[0].empty()) continue;
        if (header) {
            header = false;
            if (fields.size() < 3 || fields[0] != "Key" || fields[1] != "ru" || fields[2] != "en") {
                if (error)
                    *error = std::string(sourceName) + ":" + std::to_string(recordLine) +
                             ": header must be Key,ru,en";
                return false;
            }
            continue;
        }
        if (fields.size() < 3) {
            if (error)
                *error = std::string(sourceName) + ":" + std::to_string(recordLine) + ": term '" + fields[0] +
                         "' needs a text for ru and en";
            return false;
        }
        // A repeated key overwrites the earlier entry, and columns after the third are ignored.
        terms[fields[0]] = {fields[1], fields[2]};
    }
    S().terms = std::move(terms);
    // With new terms in place, a key that is still missing is logged once more. Language listeners
    // are not called here, so labels already bound to a term keep their text until the language is
    // set.
    S().reported.clear();
    return true;
}

bool TermTable::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ":0: cannot read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromText(text.str(), path, error);
}

std::string TermTable::Get(std::string_view term) {
    auto it = S().terms.find(term);
    if (it == S().terms.end() || S().language < 0 || S().language >= static_cast<int>(it->second.size())) {
        // insert reports true in second only for a key not seen before, which limits the log to
        // the first failure. The key itself is returned, so the gap shows on screen.
        if (S().reported.insert(std::string(term)).second)
            Log::Error("TERMS: no term '" + std::string(term) + "'");
        return std::string(term);
    }
    return it->second[static_cast<size_t>(S().language)];
}

bool TermTable::Has(std::string_view term) {
    return S().terms.find(term) != S().terms.end();
}

int TermTable::CurrentLanguage() {
    return S().language;
}

void TermTable::SetLanguage(int languageId) {
    if (languageId < 0 || languageId > 1) {
        Log::Error("TERMS: no language " + std::to_string(languageId));
        return;
    }
    // Stored before the listeners run, since they call Get and must receive the new language's
    // text. They run even if the language is the same as before.
    S().language = languageId;
    S().listeners.Invoke();
}

int TermTable::Join(std::function<void()> onLanguageChanged) {
    // The caller keeps the returned id and hands it to Leave before whatever the callback captures
    // goes away, as Text does.
    return S().listeners.Join(std::move(onLanguageChanged));
}

void TermTable::Leave(int id) {
    S().listeners.Leave(id);
}

std::string TermTable::Format(std::string_view format, std::string_view arg) {
    std::string out(format);
    // Only the first {0} is replaced, and the inserted text is not searched again: "Level {0}"
    // with "3" gives "Level 3". A format without the placeholder comes back unchanged.
    if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, arg);
    return out;
}
