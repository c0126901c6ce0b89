#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Localised texts by term key ("Shop/skinName") in the current language. Languages are the
/// `TypeLanguage` ids: 0 ru, 1 en. A missing term shows its key and is logged once.
class TermTable {
public:
    /// Loads the table file, or every *.csv of a folder in name order, merged (CSV, UTF-8, header
    /// row "Key,ru,en" in any column order; "\n" in a text is a line break). Returns false and sets
    /// `error` to "FILE:LINE: reason" when a file is unreadable or malformed or a key is defined
    /// twice; nothing of the new files is loaded and the old table stays.
    static bool Load(const std::string& path, std::string* error);
    /// Replaces the table from CSV text (tests, tools); `sourceName` names it in errors.
    static bool LoadFromText(std::string_view csv, std::string_view sourceName, std::string* error);

    static std::string Get(std::string_view term);
    static bool Has(std::string_view term);
    static int CurrentLanguage();
    /// Switches the language and tells every listener (bound labels re-read their term).
    static void SetLanguage(int languageId);

    /// Listeners of a language switch; Join returns an id for Leave.
    static int Join(std::function<void()> onLanguageChanged);
    static void Leave(int id);

    /// Replaces "{0}" in `format` with `arg` (the share text uses it).
    static std::string Format(std::string_view format, std::string_view arg);
};
