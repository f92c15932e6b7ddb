#pragma once

// The few C++20 library pieces the engine and game use that the browser build's C++ library does not
// have yet: coroutine types (kept there under std::experimental), std::bit_cast, the range algorithms
// the code calls, and to_chars / from_chars for floating-point numbers. The browser build includes
// this header in front of every source; code that formats or parses floats calls FloatToChars and
// FloatFromChars. Where the library has it all, the header changes nothing.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

#include <version>
#if defined(__cpp_lib_coroutine)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <bit>
#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_ranges)
namespace std::ranges {
template <class Range, class T>
auto find(Range&& range, const T& value) {
    return std::find(std::begin(range), std::end(range), value);
}

template <class Range, class T, class Projection>
auto find(Range&& range, const T& value, Projection projection) {
    return std::find_if(std::begin(range), std::end(range),
                        [&](const auto& element) { return std::invoke(projection, element) == value; });
}

template <class Range, class Predicate>
bool any_of(Range&& range, Predicate predicate) {
    return std::any_of(std::begin(range), std::end(range), predicate);
}

template <class Range, class Compare = std::less<>, class Projection = std::identity>
void stable_sort(Range&& range, Compare compare = {}, Projection projection = {}) {
    std::stable_sort(std::begin(range), std::end(range), [&](const auto& a, const auto& b) {
        return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
    });
}
}  // namespace std::ranges
#endif

namespace engine {

// to_chars / from_chars for floats from the C library, for libraries without them: the shortest text
// that reads back as `value`, and numbers in from_chars' general format (no leading blank, no '+', no
// hexadecimal).
inline std::to_chars_result PortableFloatToChars(char* first, char* last, float value) {
    // Nine significant digits always read back as the same float; fewer often do.
    for (int digits = 1; digits <= 9; ++digits) {
        const int length = std::snprintf(first, static_cast<size_t>(last - first), "%.*g", digits, value);
        if (length < 0 || length >= last - first) return {last, std::errc::value_too_large};
        if (std::strtof(first, nullptr) == value || digits == 9) return {first + length, std::errc()};
    }
    return {last, std::errc::value_too_large};
}

template <typename Real>
std::from_chars_result PortableFloatFromChars(const char* first, const char* last, Real& value) {
    const std::string text(first, last);
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    // strtod would also take a blank, a '+' and hexadecimal; from_chars takes none of them.
    if (text.size() <= sign || text[sign] == ' ' || text[sign] == '+' || text[sign] == '-' ||
        text[0] == ' ' || text[0] == '+')
        return {first, std::errc::invalid_argument};
    const bool hex = text.compare(sign, 2, "0x") == 0 || text.compare(sign, 2, "0X") == 0;
    const std::string number = hex ? text.substr(0, sign + 1) : text;
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    if (end == number.c_str()) return {first, std::errc::invalid_argument};
    value = static_cast<Real>(parsed);
    return {first + (end - number.c_str()), std::errc()};
}

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

template <typename Real>
std::from_chars_result FloatFromChars(const char* first, const char* last, Real& value) {
    return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return PortableFloatToChars(first, last, value);
}

template <typename Real>
std::from_chars_result FloatFromChars(const char* first, const char* last, Real& value) {
    return PortableFloatFromChars(first, last, value);
}
#endif

}  // namespace engine
