#pragma once
// The balance test before a fund's amounts are stored: the balance line
// "Zu zahlender Betrag / Guthaben" must equal the sum of the other 16 lines
// within one cent. Amounts stay text everywhere else; only here they become
// doubles.

#include "entry/StoreLine.h"

#include <string>
#include <string_view>

// Reads a number as the C library's strtod does in the C locale: leading
// blanks skipped, the longest prefix that forms a number read with the point as
// decimal separator, the rest ignored; no such prefix gives 0. The user's
// locale plays no part, so "1,5" reads as 1 everywhere.
double ReadNumberPrefix(std::string_view text);

// Sum of the 16 lines minus the balance line.
double BalanceDifference(const AmountTexts& amounts);

// The difference as computed, not rounded to cents, must lie within
// -0.01 .. 0.01, both ends included.
inline constexpr double BalanceTolerance = 0.01;
bool IsBalanced(double difference);

// A double as the platform's FloatToStr writes it: general format with up to
// 15 significant digits, scientific (1,5E20, 1E-5) only for more than 15
// digits before the point or values below 0.0001.
std::string FloatToStr(double value, char decimalSeparator);
