/*
 * Parses strict JSON into one flat array of nodes and answers queries over it. RoomJson::Parse
 * takes over the text and runs a Reader, which recurses through the values and appends nodes
 * depth-first, so a first child sits right after its container and next leads to the following
 * sibling. Root hands out a Value, a light handle that follows those links for lookup, indexing
 * and iteration. Handles and string views point into the tree's own storage, so another Parse on
 * the same tree makes them invalid. A failed read leaves no nodes, and Root then gives null.
 */
#include "scenes/RoomJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

/// One pass over the text, depth-first: a container's node is added before its children and
/// learns its size and the index after its subtree once they are read.
class RoomJson::Reader {
public:
    // s_ is a view of the tree's text, so the text must be in place before the reader is made.
    Reader(RoomJson& doc) : doc_(doc), s_(doc.text_) {}

    bool Read(std::string* error) {
        SkipSpace();
        if (!Parse(0)) return Fail(error);
        SkipSpace();
        if (i_ < s_.size()) {
            why_ = "unexpected text after the document";
            at_ = i_;
            return Fail(error);
        }
        return true;
    }

private:
    RoomJson& doc_;
    std::string_view s_;
    size_t i_ = 0;
    std::string why_;
    size_t at_ = 0;

    // Turns the stored offset into a position just on failure, by counting from the start. Columns
    // count bytes from 1, so in a line beginning with a two-byte character, the next character is
    // at column 3.
    bool Fail(std::string* error) const {
        if (!error) return false;
        int line = 1, column = 1;
        for (size_t k = 0; k < at_ && k < s_.size(); ++k) {
            if (s_[k] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why_;
        return false;
    }
    // Returns false so that a caller can record the problem and leave in one statement. A later
    // call replaces an earlier reason.
    bool Error(size_t at, std::string why) {
        at_ = at;
        why_ = std::move(why);
        return false;
    }
    std::string Shown(size_t at) const {
        if (at >= s_.size()) return "the end of the text";
        const unsigned char c = static_cast<unsigned char>(s_[at]);
        if (c < 0x20 || c >= 0x7f) return "byte " + std::to_string(c);
        return std::string("'") + s_[at] + "'";
    }
    bool Unexpected(const char* wanted) {
        return Error(i_, std::string("not valid JSON (") + wanted + " expected, found " + Shown(i_) + ")");
    }

    void SkipSpace() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
    }

    // Callers add the node before moving i_ past the value, because begin is taken from i_. They
    // get an index and not a reference, since adding children can reallocate the array.
    uint32_t Add(Kind kind) {
        doc_.nodes_.push_back(Node{});
        Node& n = doc_.nodes_.back();
        n.kind = kind;
        n.begin = static_cast<uint32_t>(i_);
        return static_cast<uint32_t>(doc_.nodes_.size() - 1);
    }
    // Must run once the children are added and i_ is past the value. For {"a":[1,2]} the object is
    // node 0, the array 1 and the numbers 2 and 3, so both containers get next = 4.
    void Close(uint32_t index) {
        Node& n = doc_.nodes_[index];
        n.end = static_cast<uint32_t>(i_);
        n.next = static_cast<uint32_t>(doc_.nodes_.size());
    }

    bool Parse(int depth) {
        if (i_ >= s_.size()) return Unexpected("a value");
        switch (s_[i_]) {
            case '{':
            case '[':
                return Container(depth + 1);
            case '"': {
                const uint32_t n = Add(Kind::String);
                std::string_view text;
                if (!String(text)) return false;
                doc_.nodes_[n].text = text;
                Close(n);
                return true;
            }
            case 't':
                return Literal("true", Kind::Bool, true);
            case 'f':
                return Literal("false", Kind::Bool, false);
            case 'n':
                return Literal("null", Kind::Null, false);
            // Characters that can begin no value, such as a stray ']', also end up here and are
            // reported as a missing value.
            default:
                return Number();
        }
    }

    // substr stops at the end of the text, so a cut-off word is just a mismatch. Letters after the
    // word, as in nullx, are refused by the caller, which expects a separator or the end.
    bool Literal(std::string_view word, Kind kind, bool value) {
        if (s_.substr(i_, word.size()) != word) return Unexpected("a value");
        const uint32_t n = Add(kind);
        doc_.nodes_[n].boolean = value;
        i_ += word.size();
        Close(n);
        return true;
    }

    bool Container(int depth) {
        // The outermost container has depth 1, so 64 levels pass and a 65th is refused; this also
        // bounds the recursion.
        if (depth > kMaxDepth)
            return Error(i_, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        const bool object = s_[i_] == '{';
        const char closing = object ? '}' : ']';
        const uint32_t n = Add(object ? Kind::Object : Kind::Array);
        ++i_;
        SkipSpace();
        uint32_t count = 0;
        // An empty container is settled here, because the loop below demands an element after the
        // opening bracket and after a comma. The same demand refuses a trailing comma.
        if (i_ < s_.size() && s_[i_] == closing) {
            ++i_;
        } else {
            while (true) {
                std::string_view key;
                if (object) {
                    if (i_ >= s_.size() || s_[i_] != '"') return Unexpected("a member name");
                    if (!String(key)) return false;
                    SkipSpace();
                    if (i_ >= s_.size() || s_[i_] != ':') return Unexpected("':'");
                    ++i_;
                    SkipSpace();
                }
                // The child's node will be the next one added, so its index is known before
                // parsing. The name is stored afterwards, when that node exists.
                const size_t child = doc_.nodes_.size();
                if (!Parse(depth)) return false;
                doc_.nodes_[child].key = key;
                ++count;
                SkipSpace();
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    SkipSpace();
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == closing) {
                    ++i_;
                    break;
                }
                return Unexpected(object ? "',' or '}'" : "',' or ']'");
            }
        }
        doc_.nodes_[n].count = count;
        Close(n);
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Builds the value digit by digit: 00e9 gives 0xE9. The length test comes first, so text
    // ending inside the escape fails like a bad digit.
    bool Hex4(size_t at, uint32_t& out) {
        out = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int h = at + k < s_.size() ? Hex(s_[at + k]) : -1;
            if (h < 0) return Error(at, "not valid JSON (\\u must be followed by four hex digits)");
            out = out * 16 + static_cast<uint32_t>(h);
        }
        return true;
    }
    // Splits the code point into six-bit groups behind a lead byte that tells the length: U+00E9
    // becomes C3 A9.
    static void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    /// The length of the UTF-8 sequence at `at` (0 when it is not one).
    size_t Utf8Length(size_t at) const {
        const auto byte = [&](size_t k) { return static_cast<unsigned char>(s_[k]); };
        const unsigned char c = byte(at);
        size_t len = 0;
        uint32_t cp = 0;
        // C0 and C1 are left out because they could only begin overlong two-byte forms, so the
        // check after the loop needs no case for length 2.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return 0;
        }
        if (at + len > s_.size()) return 0;
        // For E2 82 AC, cp goes from 2 to 0x82 and then to 0x20AC.
        for (size_t k = 1; k < len; ++k) {
            if ((byte(at + k) & 0xC0) != 0x80) return 0;
            cp = (cp << 6) | (byte(at + k) & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        return len;
    }

    /// A string at i_ (on its opening quote): its text, a view into the file when it has no
    /// escapes, else a decoded copy kept by the tree.
    bool String(std::string_view& out) {
        // The opening quote's place is kept because the error for an unclosed string points there
        // and not at the end of the text.
        const size_t open = i_++;
        const size_t start = i_;
        std::string* decoded = nullptr;
        size_t copiedTo = start;  // text before this is in `decoded` already
        while (true) {
            if (i_ >= s_.size()) return Error(open, "not valid JSON (a string is not closed)");
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') break;
            if (c < 0x20)
                return Error(i_, "not valid JSON (a control character in a string; write it escaped)");
            if (c >= 0x80) {
                const size_t len = Utf8Length(i_);
                if (len == 0) return Error(i_, "not valid JSON (a string that is not UTF-8)");
                i_ += len;
                continue;
            }
            if (c != '\\') {
                ++i_;
                continue;
            }
            // Copying starts at the first escape. In a\nb the a is appended in bulk, then the line
            // break, and copiedTo moves to b, which is appended when the closing quote is reached.
            if (!decoded) decoded = &doc_.unescaped_.emplace_back();
            decoded->append(s_.substr(copiedTo, i_ - copiedTo));
            const size_t esc = i_;
            if (++i_ >= s_.size()) return Error(open, "not valid JSON (a string is not closed)");
            switch (s_[i_]) {
                case '"':
                case '\\':
                case '/':
                    *decoded += s_[i_];
                    break;
                case 'b':
                    *decoded += '\b';
                    break;
                case 'f':
                    *decoded += '\f';
                    break;
                case 'n':
                    *decoded += '\n';
                    break;
                case 'r':
                    *decoded += '\r';
                    break;
                case 't':
                    *decoded += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(i_ + 1, cp)) return false;
                    i_ += 4;
                    // Here i_ is on the last hex digit, so the second half of the pair must start
                    // at i_ + 1. D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        if (i_ + 2 >= s_.size() || s_[i_ + 1] != '\\' || s_[i_ + 2] != 'u' ||
                            !Hex4(i_ + 3, low) || low < 0xDC00 || low > 0xDFFF)
                            return Error(esc, "not valid JSON (a \\u surrogate without its pair)");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i_ += 6;
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return Error(esc, "not valid JSON (a \\u surrogate without its pair)");
                    }
                    AppendUtf8(*decoded, cp);
                    break;
                }
                default:
                    return Error(esc, "not valid JSON (an unknown escape in a string)");
            }
            copiedTo = ++i_;
        }
        if (decoded) {
            decoded->append(s_.substr(copiedTo, i_ - copiedTo));
            out = *decoded;
        } else {
            out = s_.substr(start, i_ - start);
        }
        ++i_;  // the closing quote
        return true;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool Number() {
        const size_t start = i_;
        size_t k = i_;
        if (k < s_.size() && s_[k] == '-') ++k;
        if (k >= s_.size() || !Digit(s_[k])) return Unexpected("a value");
        // A leading zero ends the whole part, so 01 stops after the 0 and the caller refuses the
        // 1.
        if (s_[k] == '0') {
            ++k;
        } else {
            while (k < s_.size() && Digit(s_[k])) ++k;
        }
        bool integer = true;
        if (k < s_.size() && s_[k] == '.') {
            integer = false;
            if (++k >= s_.size() || !Digit(s_[k]))
                return Error(k, "not valid JSON (a digit must follow '.')");
            while (k < s_.size() && Digit(s_[k])) ++k;
        }
        if (k < s_.size() && (s_[k] == 'e' || s_[k] == 'E')) {
            integer = false;
            ++k;
            if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
            if (k >= s_.size() || !Digit(s_[k]))
                return Error(k, "not valid JSON (a digit must follow the exponent)");
            while (k < s_.size() && Digit(s_[k])) ++k;
        }
        const uint32_t n = Add(Kind::Number);
        Node& node = doc_.nodes_[n];
        const char* first = s_.data() + start;
        const char* last = s_.data() + k;
        // An integer too large for 64 bits, such as 9223372036854775808, fails here and is read as
        // a double below.
        if (integer) {
            auto r = std::from_chars(first, last, node.whole);
            node.integer = r.ec == std::errc() && r.ptr == last;
        }
        if (!node.integer) {
            auto r = std::from_chars(first, last, node.number);
            // from_chars gives no value in this case, so strtod decides: 1e-400 becomes 0 and
            // passes, while 1e400 becomes infinity and is refused.
            if (r.ec == std::errc::result_out_of_range) {
                // Too small rounds to zero, as everywhere; too large has no double at all.
                const std::string written(first, last);
                node.number = std::strtod(written.c_str(), nullptr);
                if (!std::isfinite(node.number))
                    return Error(start, "the number " + written + " is out of range");
            } else if (r.ec != std::errc()) {
                return Error(start, "not valid JSON (a number that cannot be read)");
            }
        }
        i_ = k;
        Close(n);
        return true;
    }
};

bool RoomJson::Parse(std::string text, std::string* error) {
    text_ = std::move(text);
    nodes_.clear();
    unescaped_.clear();
    // Room files hold about one node per 20 bytes.
    nodes_.reserve(text_.size() / 16 + 4);
    Reader reader(*this);
    if (reader.Read(error)) return true;
    // Nodes read before the error are dropped, so that Root can't show half a document.
    nodes_.clear();
    return false;
}

RoomJson::Value RoomJson::Root() const {
    return nodes_.empty() ? Value() : Value(this, 0);
}

// An index outside the array gives a null handle, which the queries answer with empty results
// because they test node_ first.
RoomJson::Value::Value(const RoomJson* doc, uint32_t index)
    : doc_(doc), index_(index), node_(doc && index < doc->nodes_.size() ? &doc->nodes_[index] : nullptr) {}

RoomJson::Value RoomJson::Value::Member(std::string_view key) const {
    if (!is_object()) return Value();
    Value found;
    const size_t n = key.size();
    // Jumping by next visits the direct members and skips what lies inside them. The loop goes on
    // after a match, because a later member of the same name must win.
    for (uint32_t c = index_ + 1; c < node_->next; c = doc_->nodes_[c].next) {
        // Most names differ in length or first letter: those are told apart without a call.
        const std::string_view k = doc_->nodes_[c].key;
        if (k.size() == n && (n == 0 || (k[0] == key[0] && std::memcmp(k.data(), key.data(), n) == 0)))
            found = Value(doc_, c);
    }
    return found;
}

RoomJson::Value RoomJson::Value::operator[](size_t index) const {
    if (!is_array() || index >= node_->count) return Value();
    uint32_t c = index_ + 1;
    // Reaching element k takes k steps, because elements differ in how many nodes they span; a
    // loop over a whole array is cheaper with begin and end.
    for (size_t k = 0; k < index; ++k) c = doc_->nodes_[c].next;
    return Value(doc_, c);
}

RoomJson::Value::Iterator& RoomJson::Value::Iterator::operator++() {
    index_ = doc_->nodes_[index_].next;
    return *this;
}

RoomJson::Value::Iterator RoomJson::Value::begin() const {
    // Equal iterators make a range loop over a scalar or null run zero times. In an empty
    // container, next is index_ + 1, so begin and end match there too.
    if (!is_array() && !is_object()) return Iterator(doc_, 0);
    return Iterator(doc_, index_ + 1);
}

RoomJson::Value::Iterator RoomJson::Value::end() const {
    if (!is_array() && !is_object()) return Iterator(doc_, 0);
    return Iterator(doc_, node_->next);
}

// Blanks inside strings are collapsed as well, so the result suits messages but not reading back.
std::string RoomJson::Value::dump() const {
    if (!node_) return "null";
    constexpr size_t kLongest = 60;
    std::string_view written = std::string_view(doc_->text_).substr(node_->begin, node_->end - node_->begin);
    std::string out;
    bool space = false;
    for (char c : written) {
        // Line breaks and indentation of a written object or array become single spaces.
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
        // The limit is tested after adding, so 61 or 62 bytes can stand before the dots.
        if (out.size() > kLongest) {
            out += "...";
            break;
        }
    }
    return out;
}
