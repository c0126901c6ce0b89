/*
 * Holds one process-wide table of texts, filled from CSV and looked up by key in the current
 * language. A load turns file text into rows and rows into terms in a local table, which replaces
 * the shared one only after every file has parsed, so a failed load leaves the earlier texts in
 * use. Switching the language changes only an index and then calls the listeners; loading a table
 * does not call them.
 */
#include "platform/TermTable.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/Multicast.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {
constexpr int kLanguages = 2;  // TypeLanguage: 0 ru, 1 en
// The position in this array is the language id, and it also indexes each term's texts. Header
// cells must match these names exactly, case included.
constexpr std::array<const char*, kLanguages> kLanguageColumns = {"ru", "en"};

struct Term {
    std::array<std::string, kLanguages> texts;
    std::string source;  // "file:line" of its row, for the duplicate error
};
using Terms = std::map<std::string, Term, std::less<>>;

// The transparent comparator lets a string_view be looked up without building a std::string.
Terms gTerms;
int gLanguage = 1;
// Keys already logged as missing, so a text that is asked for again and again gives one log line
// per loaded table.
std::set<std::string, std::less<>> gReportedMissing;
Multicast<> gListeners;

/// One parsed CSV row and the line it starts on (a quoted field may span lines).
struct Row {
    std::vector<std::string> fields;
    int line = 0;
};

std::string Where(std::string_view source, int line) {
    return std::string(source) + ":" + std::to_string(line);
}

/// RFC 4180: fields separated by commas, rows by LF or CRLF; a field in double quotes may hold
/// commas, line breaks and doubled quotes. A quote inside an unquoted field, text after a closing
/// quote, and an unclosed quote are errors, since each of them usually means a broken row that
/// would otherwise shift every later text by one column.
bool ParseCsv(std::string_view text, std::string_view source, std::vector<Row>* rows, std::string* error) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // spreadsheet exports add a BOM
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = Where(source, line) + ": " + why;
        return false;
    };
    size_t i = 0;
    int line = 1;
    // Each pass consumes one row together with its line end, so a final line break does not
    // produce an extra row.
    while (i < text.size()) {
        Row row;
        row.line = line;
        bool rowDone = false;
        // The loop runs until the row is done, not until the text ends: for "a," at the end of the
        // text it goes round once more and adds the empty second field.
        while (!rowDone) {
            std::string field;
            if (i < text.size() && text[i] == '"') {
                // An unclosed quote swallows the rest of the text, so the error names the line
                // where it opened rather than the last one.
                int openedAt = line;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    char c = text[i++];
                    if (c == '"') {
                        // Two quotes in a row stand for one: "a""b" gives a"b. A single quote ends
                        // the field.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            closed = true;
                            break;
                        }
                    } else if (c == '\r' && i < text.size() && text[i] == '\n') {
                        // Only the CR is dropped here; the next pass adds the LF to the field and
                        // counts the line. A CR without an LF stays in the text.
                        continue;  // a CRLF inside a quoted text is one line break
                    } else {
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
                if (!closed) return fail(openedAt, "quoted field is not closed");
                if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                    return fail(line, "text after the closing quote of a field");
            } else {
                while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"')
                        return fail(line, "quote inside an unquoted field (quote the whole field)");
                    field += text[i++];
                }
            }
            row.fields.push_back(std::move(field));
            if (i >= text.size()) {
                rowDone = true;
            } else if (text[i] == ',') {
                ++i;
            } else {
                // A CR must be followed by an LF, except as the very last character of the text,
                // where it ends the row by itself. That case is why the step over the LF checks
                // the position again.
                if (text[i] == '\r') {
                    ++i;
                    if (i < text.size() && text[i] != '\n')
                        return fail(line, "carriage return without line feed");
                }
                if (i < text.size()) ++i;  // the '\n'
                ++line;
                rowDone = true;
            }
        }
        // An empty line parses as one empty field and is left out, though it still counts for the
        // line numbers. A line of commas alone is kept as a row.
        bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) rows->push_back(std::move(row));
    }
    return true;
}

/// "\n" written inside a text stands for a line break, "\\" for a backslash.
std::string Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // One pass from left to right, consuming pairs, so an escaped backslash followed by n gives a
    // backslash and an n, not a line break. Any other backslash, including one at the end, is kept
    // as written.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

/// Adds the terms of one CSV text to `terms`; on error leaves `error` set (and `terms` partly
/// filled: the caller throws it away).
bool ParseTable(std::string_view csv, std::string_view source, Terms* terms, std::string* error) {
    std::vector<Row> rows;
    if (!ParseCsv(csv, source, &rows, error)) return false;
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = Where(source, line) + ": " + why;
        return false;
    };
    if (rows.empty()) return fail(1, "empty table; the first row must be the header \"Key,ru,en\"");
    const Row& header = rows.front();
    // -1 marks a column not seen yet; the checks for repeated and absent columns both rely on it.
    int keyColumn = -1;
    std::array<int, kLanguages> languageColumn;
    languageColumn.fill(-1);
    for (size_t c = 0; c < header.fields.size(); ++c) {
        const std::string& name = header.fields[c];
        int* slot = nullptr;
        if (name == "Key") slot = &keyColumn;
        for (int l = 0; l < kLanguages; ++l)
            if (name == kLanguageColumns[l]) slot = &languageColumn[l];
        if (!slot) continue;  // other columns (notes for translators) are allowed and ignored
        if (*slot >= 0) return fail(header.line, "column \"" + name + "\" appears twice in the header");
        *slot = static_cast<int>(c);
    }
    if (keyColumn < 0) return fail(header.line, "the header has no \"Key\" column (expected \"Key,ru,en\")");
    for (int l = 0; l < kLanguages; ++l)
        if (languageColumn[l] < 0)
            return fail(header.line, std::string("the header has no \"") + kLanguageColumns[l] +
                                         "\" column (expected \"Key,ru,en\")");

    for (size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // Equal field counts keep the column indexes taken from the header in range for every row
        // below.
        if (row.fields.size() != header.fields.size())
            return fail(row.line, "row has " + std::to_string(row.fields.size()) +
                                      " fields, the header has " + std::to_string(header.fields.size()));
        const std::string& key = row.fields[keyColumn];
        if (key.empty()) return fail(row.line, "empty term key");
        std::string here = Where(source, row.line);
        // The caller passes the same table for all files of a folder, so a key repeated in another
        // file is caught too, and the error names both places.
        if (auto it = terms->find(key); it != terms->end())
            return fail(row.line, "term '" + key + "' is already defined at " + it->second.source);
        Term term;
        // Only texts are unescaped; keys stay as written. An empty text is accepted here and
        // treated as missing by Get.
        for (int l = 0; l < kLanguages; ++l) term.texts[l] = Unescape(row.fields[languageColumn[l]]);
        term.source = std::move(here);
        terms->emplace(key, std::move(term));
    }
    return true;
}

bool ReadFile(const fs::path& path, std::string* text, std::string* error) {
    return TextFile::Read(path.string(), *text, error);
}

void Install(Terms&& terms) {
    gTerms = std::move(terms);
    // The new table may define keys that the old one lacked, so the reports start over; a key
    // still missing is logged once more.
    gReportedMissing.clear();
}
}  // namespace

// Takes a single table or a folder, whose .csv files are merged into one table. Subfolders are not
// searched, and the extension must be lower case.
bool TermTable::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    std::vector<fs::path> files;
    if (fs::is_directory(path, ec)) {
        for (const auto& entry : fs::directory_iterator(path, ec))
            if (entry.path().extension() == ".csv" && !entry.is_directory()) files.push_back(entry.path());
        // If the folder cannot be opened, the loop ends without a pass; this check tells that
        // apart from a folder without tables.
        if (ec) {
            if (error) *error = path + ": cannot be listed (" + ec.message() + ")";
            return false;
        }
        if (files.empty()) {
            if (error) *error = path + ": no .csv term tables in this folder";
            return false;
        }
        // Directory order is unspecified; sorting makes the same file report a duplicate key on
        // every run.
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(path);
    }
    Terms terms;
    for (const fs::path& file : files) {
        std::string text;
        if (!ReadFile(file, &text, error)) return false;
        if (!ParseTable(text, file.string(), &terms, error)) return false;
    }
    Install(std::move(terms));
    return true;
}

bool TermTable::LoadFromText(std::string_view csv, std::string_view sourceName, std::string* error) {
    Terms terms;
    if (!ParseTable(csv, sourceName, &terms, error)) return false;
    Install(std::move(terms));
    return true;
}

// Falls back to the key itself when the term is unknown or its text in the current language is
// empty; the other language is not tried.
std::string TermTable::Get(std::string_view term) {
    auto it = gTerms.find(term);
    if (it != gTerms.end() && !it->second.texts[gLanguage].empty()) return it->second.texts[gLanguage];
    // Showing the key keeps the screen usable and makes the gap obvious to a tester.
    if (gReportedMissing.find(term) == gReportedMissing.end()) {
        gReportedMissing.emplace(term);
        Log::Error("TERMS: missing term '" + std::string(term) + "'");
    }
    return std::string(term);
}

// True for a term whose text is empty in the current language as well, although Get returns the
// key for it.
bool TermTable::Has(std::string_view term) {
    return gTerms.find(term) != gTerms.end();
}

int TermTable::CurrentLanguage() {
    return gLanguage;
}

void TermTable::SetLanguage(int languageId) {
    if (languageId < 0 || languageId >= kLanguages) {
        Log::Error("TERMS: language " + std::to_string(languageId) +
                   " is not a language (0 ru, 1 en); ignored");
        return;
    }
    // The language is set before the listeners run, so a listener that calls Get receives the new
    // texts. Setting the current language again calls them too.
    gLanguage = languageId;
    gListeners.Invoke();
}

// The returned id is what Leave takes to remove the listener.
int TermTable::Join(std::function<void()> onLanguageChanged) {
    return gListeners.Join(std::move(onLanguageChanged));
}

void TermTable::Leave(int id) {
    gListeners.Leave(id);
}

// Replaces each {0} with the argument: "{0} of {0}" with "3" gives "3 of 3". The search goes on in
// the format after the placeholder, so a {0} inside the argument is copied as it is.
std::string TermTable::Format(std::string_view format, std::string_view arg) {
    constexpr std::string_view kPlaceholder = "{0}";
    std::string out;
    out.reserve(format.size() + arg.size());
    size_t from = 0;
    for (size_t at = format.find(kPlaceholder); at != std::string_view::npos;
         at = format.find(kPlaceholder, from)) {
        out.append(format.substr(from, at - from));
        out.append(arg);
        from = at + kPlaceholder.size();
    }
    // Adds the text after the last placeholder, or the whole format when it has none.
    out.append(format.substr(from));
    return out;
}
