// What emscripten 3.1.6's libc++ (LLVM 14) lacks of C++20 and the game uses, for the browser
// build only (included in front of every file there): std::bit_cast, and std::to_chars /
// std::from_chars for float and double (shortest round-trip text, as the standard ones give,
// through fmt's Dragonbox; reading through strtod, with from_chars's rules: no leading space,
// no '+', no hex prefix).
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <string>
#include <type_traits>

namespace std {
#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace nightpaw_web_detail {
template <class F>
inline to_chars_result ToChars(char* first, char* last, F value) {
    auto r = fmt::format_to_n(first, static_cast<size_t>(last - first), "{}", value);
    if (r.size > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
    return {first + r.size, errc{}};
}

template <class F>
inline from_chars_result FromChars(const char* first, const char* last, F& value) {
    if (first == last || *first == ' ' || *first == '+' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    const char* digits = *first == '-' ? first + 1 : first;
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        last = digits + 1;  // "0x1p3" reads as 0, as from_chars does
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = std::is_same_v<F, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE) return {ptr, errc::result_out_of_range};
    value = static_cast<F>(v);
    return {ptr, errc{}};
}
}  // namespace nightpaw_web_detail

inline to_chars_result to_chars(char* first, char* last, float value) {
    return nightpaw_web_detail::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return nightpaw_web_detail::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return nightpaw_web_detail::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return nightpaw_web_detail::FromChars(first, last, value);
}
}  // namespace std
#endif
