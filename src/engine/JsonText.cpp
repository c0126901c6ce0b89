#include "platform/JsonText.h"

#include <cmath>
#include <cstdlib>

#include "platform/TextFile.h"

namespace {
struct Position {
    int line = 1, column = 1;
    std::string Text() const { return "line " + std::to_string(line) + ", column " + std::to_string(column); }
};

/// Walks the text once as a JSON tokenizer would (strings, numbers, brackets) and refuses what the
/// recursive parser must never see: nesting deeper than kMaxDepth, and numbers beyond a double.
bool PreScan(std::string_view text, std::string* error) {
    Position pos;
    int depth = 0;
    auto fail = [&](const Position& at, const std::string& why) {
        if (error) *error = at.Text() + ": " + why;
        return false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Skip the string, escapes included; the parser reports an unterminated one.
            for (++i, ++pos.column; i < text.size() && text[i] != '"'; ++i, ++pos.column) {
                if (text[i] == '\\') ++i, ++pos.column;
                if (i < text.size() && text[i] == '\n') return true;  // a raw newline: the parser refuses it
            }
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::kMaxDepth)
                return fail(pos, "nested deeper than " + std::to_string(JsonText::kMaxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            bool exponent = false;
            for (; end < text.size(); ++end) {
                const char d = text[end];
                // The characters a number's run may hold (and a NUL, as strchr would have it).
                if (d == 'e' || d == 'E')
                    exponent = true;
                else if (!(d == '+' || d == '-' || d == '.' || d == '\0' || (d >= '0' && d <= '9')))
                    break;
            }
            // Without an exponent a number of at most 300 characters is below 1e300: only longer
            // ones or ones with an exponent can overflow a double, and only those are converted.
            if (exponent || end - i > 300) {
                std::string number(text.substr(i, end - i));
                double v = std::strtod(number.c_str(), nullptr);
                if (!std::isfinite(v)) return fail(pos, "the number " + number + " is out of range");
            }
            pos.column += static_cast<int>(end - i) - 1;
            i = end - 1;
        }
        if (i < text.size() && text[i] == '\n') {
            ++pos.line;
            pos.column = 1;
        } else {
            ++pos.column;
        }
    }
    return true;
}

Position At(std::string_view text, size_t byte) {
    Position p;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}
}  // namespace

bool JsonText::Parse(std::string_view text, nlohmann::json& out, std::string* error) {
    if (!PreScan(text, error)) return false;
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is 1-based and points just past the offending character.
        if (error)
            *error = At(text, e.byte > 0 ? e.byte - 1 : 0).Text() + ": not valid JSON (" + e.what() + ")";
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("not valid JSON (") + e.what() + ")";
    }
    return false;
}

bool JsonText::ReadFile(const std::string& path, nlohmann::json& out, std::string* error) {
    std::string text;
    if (!TextFile::Read(path, text, error)) return false;
    std::string why;
    if (!Parse(text, out, &why)) {
        if (error) *error = path + ": " + why;
        return false;
    }
    return true;
}
