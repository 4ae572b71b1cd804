#pragma once

// The one place where text and numbers meet. Every value that the program stores
// or shows is text; these functions read numbers out of such text and write
// numbers back into it, independent of the machine's locale.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// Reads a number from text: optional blanks around, an optional sign, digits with
// at most one "." (the only decimal separator), and an optional exponent.
// Empty or non-numeric text gives no number; it never becomes a silent 0.
std::optional<double> parse_number(std::string_view text);

// True when parse_number would find a number.
bool is_number(std::string_view text);

// Display patterns "0", "0.0", "0.00", "0.000", "0.0000": `decimals` places.
// Halves are rounded away from zero on the value's 15-significant-digit decimal
// form, so 2.675 gives "2.68" and 105.125 gives "105.13" although neither is
// exact in binary. A value that rounds to zero is shown without a minus sign.
// A value that is not finite gives an empty text: inf and NaN are never shown.
std::string format_fixed(double value, int decimals);

// The same pattern applied to a text: a number text is reformatted, any other
// text (empty included) is returned as it is.
std::string format_fixed_text(std::string_view text, int decimals);

// Rounds to `decimals` places with halves to even (2.5 -> 2, 0.125 -> 0.12),
// again on the 15-significant-digit decimal form.
double round_half_even(double value, int decimals);

// Rounds to `decimals` places with halves away from zero, as the display
// patterns do, but returns the number.
double round_half_away(double value, int decimals);

// The shortest text of a number, at most 15 significant digits and no
// exponent for ordinary magnitudes: 0 -> "0", 2.5 -> "2.5", 1200/1000 -> "1.2".
std::string shortest_text(double value);

// The shortest text of the number in a text ("00" and "0.0" give "0"),
// or no value when the text is not a number.
std::optional<std::string> shortest_text(std::string_view text);

}  // namespace common
