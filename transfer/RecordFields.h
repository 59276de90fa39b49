#pragma once
// The fields of a contribution statement record that are read again after the
// transfer: the printouts take the fund, the company and the month from the
// records the host received, so they must read exactly where the records are
// written. First positions are 1-based, as the record layouts count them.

#include "entry/FundRules.h"

struct RecordField {
    int First;
    int Width;
};

inline constexpr int RecordBetriebsnummerWidth = static_cast<int>(BetriebsnummerWidth);

inline constexpr RecordField RunningNumberField{1, 2};
inline constexpr RecordField CompanyNumberField{4, RecordBetriebsnummerWidth};
inline constexpr RecordField FundNumberField{49, RecordBetriebsnummerWidth};

// The previous month, month before year, in the short layout (MMYYYY) ...
inline constexpr RecordField ShortPrevMonthField{84, 2};
inline constexpr RecordField ShortPrevYearField{86, 4};
// ... and year before month in the long layout (YYYYMM).
inline constexpr RecordField LongPrevYearField{146, 4};
inline constexpr RecordField LongPrevMonthField{150, 2};
