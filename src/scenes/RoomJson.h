#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// A read-only JSON tree for the room files, made in one pass over the text: one array of nodes,
/// strings kept as views into the text (unescaped copies only for strings with escapes). The
/// general JSON reader builds a map per object and a string per key and token, which made reading
/// the 44 rooms most of the game's start; this reads them several times faster and refuses the
/// same texts (strict JSON, nesting and number limits), naming the line and column.
/// `Value` answers the few questions the room loader asks, with the general reader's names.
class RoomJson {
    enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
    struct Node {
        Kind kind = Kind::Null;
        bool boolean = false;
        bool integer = false;         // written without fraction or exponent, and fits 64 bits
        uint32_t count = 0;           // elements or members
        uint32_t next = 0;            // the node after this one's subtree: its next sibling
        int64_t whole = 0;            // an integer's value
        double number = 0;            // any other number's value
        std::string_view key;         // a member's name
        std::string_view text;        // a string's text
        uint32_t begin = 0, end = 0;  // where the value is written
    };

public:
    static constexpr int kMaxDepth = 64;

    class Value;

    RoomJson() = default;
    // Values and strings point into the tree's own text: it stays where it was made.
    RoomJson(const RoomJson&) = delete;
    RoomJson& operator=(const RoomJson&) = delete;

    /// Reads `text` (kept by the tree). False with `error` = "line L, column C: reason".
    bool Parse(std::string text, std::string* error);
    /// The document's value (null before a successful Parse).
    Value Root() const;

    class Value {
    public:
        Value() = default;

        bool is_null() const { return !node_ || node_->kind == Kind::Null; }
        bool is_boolean() const { return node_ && node_->kind == Kind::Bool; }
        bool is_number() const { return node_ && node_->kind == Kind::Number; }
        bool is_number_integer() const { return is_number() && node_->integer; }
        bool is_string() const { return node_ && node_->kind == Kind::String; }
        bool is_array() const { return node_ && node_->kind == Kind::Array; }
        bool is_object() const { return node_ && node_->kind == Kind::Object; }

        /// Elements of an array or members of an object (0 for anything else).
        size_t size() const { return is_array() || is_object() ? node_->count : 0; }
        /// Whether an object has the member `key`.
        bool contains(std::string_view key) const { return Member(key).node_ != nullptr; }
        /// The member `key` (the last one when written twice), or null.
        Value operator[](std::string_view key) const { return Member(key); }
        Value operator[](const char* key) const { return Member(key); }
        /// Element `index` of an array, or null.
        Value operator[](size_t index) const;
        Value operator[](int index) const {
            return index < 0 ? Value() : (*this)[static_cast<size_t>(index)];
        }

        template <class T>
        T get() const {
            if constexpr (std::is_same_v<T, bool>) {
                return is_boolean() && node_->boolean;
            } else if constexpr (std::is_same_v<T, std::string>) {
                return is_string() ? std::string(node_->text) : std::string();
            } else if constexpr (std::is_floating_point_v<T>) {
                if (!is_number()) return T(0);
                return static_cast<T>(node_->integer ? static_cast<double>(node_->whole) : node_->number);
            } else {
                static_assert(std::is_integral_v<T>);
                if (!is_number()) return T(0);
                return static_cast<T>(node_->integer ? node_->whole : static_cast<int64_t>(node_->number));
            }
        }
        /// A member's name (empty for an array's element or the document).
        std::string_view key() const { return node_ ? node_->key : std::string_view(); }
        /// A string's text, without copying.
        std::string_view text() const { return is_string() ? node_->text : std::string_view(); }
        /// The value as written in the file (shortened when long), for messages; "null" when absent.
        std::string dump() const;

        bool operator==(bool b) const { return is_boolean() && node_->boolean == b; }
        bool operator==(std::string_view s) const { return is_string() && node_->text == s; }
        bool operator==(const char* s) const { return *this == std::string_view(s); }
        /// A number equal to `n` (32 and 32.0 alike).
        bool operator==(int n) const { return is_number() && get<double>() == static_cast<double>(n); }

        class Iterator {
        public:
            Value operator*() const { return Value(doc_, index_); }
            Iterator& operator++();
            bool operator!=(const Iterator& o) const { return index_ != o.index_; }

        private:
            friend class Value;
            Iterator(const RoomJson* doc, uint32_t index) : doc_(doc), index_(index) {}
            const RoomJson* doc_;
            uint32_t index_;
        };
        /// Elements of an array (nothing for anything else).
        Iterator begin() const;
        Iterator end() const;

    private:
        friend class RoomJson;
        Value(const RoomJson* doc, uint32_t index);
        Value Member(std::string_view key) const;

        const RoomJson* doc_ = nullptr;
        uint32_t index_ = 0;
        const Node* node_ = nullptr;
    };

private:
    class Reader;

    std::string text_;
    std::vector<Node> nodes_;
    std::deque<std::string> unescaped_;  // strings with escapes, decoded (a deque keeps them put)
};
