#pragma once
// The cents field of the records the host reads: a sign and the amount in
// cents as 11 digits, 12 characters in all. Amounts stay text from entry to
// export, so both conversions move characters only: the field holds exactly
// the digits the user typed, and no binary fraction can creep in.

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t CentsFieldWidth = 12;
inline constexpr const char* ZeroCentsField = "+00000000000";

// An amount text ("-120.30", ".5", "", "-") as cents field ("-00000012030").
// The input is not tested: an amount with more than nine digits before the
// point gives a longer field, which the transfer refuses before it builds.
std::string AmountToField(std::string_view amount);
// The same written over the CentsFieldWidth characters at `field`, as a
// record holds it: a longer field is cut to its first characters. Nothing is
// allocated for an amount that fits.
void AmountToField(std::string_view amount, char* field);

// A cents field as the protocol prints it: no leading zeros, a point before
// the last two digits, right-aligned to 10 characters (longer is not cut);
// empty when all 11 digits are zero, whatever the sign.
std::string FieldToAmount(std::string field);
