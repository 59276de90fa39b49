#pragma once
// The amount text: an amount as the user types it and the store keeps it:
// an optional leading "-", digits, at most one "." and at most two digits
// after it, no thousands separators. "", "-", ".", "120." and ".5" are amount
// texts too (they stand for zero, or for 120.00 and 0.50).

#include <cstddef>
#include <optional>
#include <string_view>

bool IsAmountText(std::string_view text);

// The number of digits before the point of an amount text; nothing for a
// text that is no amount text.
std::optional<std::size_t> AmountTextIntegerDigits(std::string_view text);
