#pragma once
// The layout facts of a contribution statement record that more than the
// record builder needs: the printouts take the fund, the company and the
// month from the records the host received, so they must read exactly where
// the records are written. First positions are 1-based, as the record layouts
// count them.

#include "entry/FundRules.h"

#include <cstddef>

struct RecordField {
    int First;
    int Width;
};

// December 2011 as the previous month has the short layout, every other
// month the long one (IsShortLayout).
inline constexpr std::size_t ShortRecordLength = 606;
inline constexpr std::size_t LongRecordLength = 702;
// Only the long layout is longer than this: read back, a record tells its
// layout by its length.
inline constexpr std::size_t ShortLayoutLengthLimit = 700;
static_assert(ShortRecordLength <= ShortLayoutLengthLimit && LongRecordLength > ShortLayoutLengthLimit);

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

// The company name, cut or filled to 30 characters; the printouts show it as
// the host received it.
inline constexpr int RecordCompanyNameWidth = 30;
inline constexpr RecordField ShortCompanyNameField{374, RecordCompanyNameWidth};
inline constexpr RecordField LongCompanyNameField{474, RecordCompanyNameWidth};
