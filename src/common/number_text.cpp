#include "common/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/words.h"

namespace common {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as sign, digit string and the power of ten of its last digit:
// value = sign * digits * 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros except a lone "0"
    int exponent = 0;
};

// The value's 15-significant-digit decimal form.
Decimal to_decimal15(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);  // d.dddddddddddddde[+-]xx
    Decimal d;
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    std::string mantissa;
    for (; *p && *p != 'e'; ++p)
        if (is_digit(*p)) mantissa += *p;
    const int exp10 = std::atoi(p + 1);
    d.digits = mantissa;                    // 15 digits
    d.exponent = exp10 - 14;                // the last digit's power of ten
    return d;
}

enum class HalfRule { AwayFromZero, ToEven };

// Rounds the decimal to `decimals` places after the point.
Decimal round_decimal(Decimal d, int decimals, HalfRule rule)
{
    const int drop = -decimals - d.exponent;  // digits to drop from the right
    if (drop <= 0) return d;
    if (drop > static_cast<int>(d.digits.size())) {
        d.digits = "0";
        d.exponent = -decimals;
        return d;
    }
    const std::string kept = d.digits.substr(0, d.digits.size() - drop);
    const std::string dropped = d.digits.substr(d.digits.size() - drop);
    bool round_up = false;
    if (dropped[0] > '5') {
        round_up = true;
    } else if (dropped[0] == '5') {
        const bool exact_half = dropped.find_first_not_of('0', 1) == std::string::npos;
        if (!exact_half || rule == HalfRule::AwayFromZero) {
            round_up = true;
        } else {
            const char last = kept.empty() ? '0' : kept.back();
            round_up = ((last - '0') % 2) == 1;
        }
    }
    std::string result = kept.empty() ? std::string("0") : kept;
    if (round_up) {
        int i = static_cast<int>(result.size()) - 1;
        while (i >= 0 && result[i] == '9') {
            result[i] = '0';
            --i;
        }
        if (i < 0)
            result.insert(result.begin(), '1');
        else
            ++result[i];
    }
    d.digits = result;
    d.exponent = -decimals;
    return d;
}

bool is_zero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// Writes the decimal with exactly `decimals` places (d.exponent == -decimals).
std::string write_fixed(const Decimal& d, int decimals)
{
    std::string digits = d.digits;
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    std::string out;
    if (d.negative && !is_zero(d)) out += '-';
    const std::size_t int_len = digits.size() - decimals;
    std::string int_part = digits.substr(0, int_len);
    const auto first = int_part.find_first_not_of('0');
    int_part = first == std::string::npos ? "0" : int_part.substr(first);
    out += int_part;
    if (decimals > 0) {
        out += '.';
        out += digits.substr(int_len);
    }
    return out;
}

double decimal_to_double(const Decimal& d)
{
    std::string text = (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.exponent);
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

}  // namespace

std::optional<double> parse_number(std::string_view text)
{
    std::string_view s = trim_blanks(text);
    if (s.empty()) return std::nullopt;

    // Check the form ourselves: from_chars alone would accept "inf", "nan" and hex.
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t body = i;
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t exp_digits = 0;
        while (j < s.size() && is_digit(s[j])) ++j, ++exp_digits;
        if (exp_digits == 0) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;

    std::string_view number = s.substr(body);
    std::string buffer;
    if (number.front() == '.') {  // from_chars wants a digit first
        buffer = "0" + std::string(number);
        number = buffer;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

bool is_number(std::string_view text) { return parse_number(text).has_value(); }

std::string format_fixed(double value, int decimals)
{
    if (!std::isfinite(value)) return {};
    if (decimals < 0) decimals = 0;
    const Decimal rounded = round_decimal(to_decimal15(value), decimals, HalfRule::AwayFromZero);
    return write_fixed(rounded, decimals);
}

std::string format_fixed_text(std::string_view text, int decimals)
{
    const auto value = parse_number(text);
    if (!value) return std::string(text);
    return format_fixed(*value, decimals);
}

double round_half_even(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    return decimal_to_double(round_decimal(to_decimal15(value), decimals, HalfRule::ToEven));
}

double round_half_away(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    return decimal_to_double(round_decimal(to_decimal15(value), decimals, HalfRule::AwayFromZero));
}

std::string shortest_text(double value)
{
    if (!std::isfinite(value)) return {};
    if (value == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s.find('e') == std::string::npos) return s;
    // Large or tiny magnitudes: write the 15-digit form out without an exponent.
    Decimal d = to_decimal15(value);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    if (d.exponent >= 0) return (d.negative ? "-" : "") + d.digits + std::string(d.exponent, '0');
    return write_fixed(d, -d.exponent);
}

std::optional<std::string> shortest_text(std::string_view text)
{
    const auto value = parse_number(text);
    if (!value) return std::nullopt;
    return shortest_text(*value);
}

}  // namespace common
