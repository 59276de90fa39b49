#pragma once
// The contribution statement records the host reads: for every fund with
// stored values a carry-forward record (its amounts as cents fields) and a zero
// record (the same with every amount "+00000000000"). December 2011 as the
// previous month has the short layout of 606 characters, every other month the
// long layout of 702.

#include <cstddef>
#include <string>

inline constexpr std::size_t ShortRecordLength = 606;
inline constexpr std::size_t LongRecordLength = 702;

// The company and period values a record carries (all from the master data).
struct RecordContext {
    std::string CompanyNumber; // the company's Betriebsnummer, 8 characters
    std::string BillingMonth;  // MMYY
    std::string PrevPeriod;    // MM20YY of the previous month; "122011" chooses the short layout
};

struct RecordPair {
    std::string CarryForward;
    std::string Zero;
};

bool IsShortLayout(const std::string& prevPeriod);

// The 1-based position in a carry-forward record where the cents field of a
// contribution line (1..17) starts, in the short or the long layout. A line
// carried in two slots is found at the first.
std::size_t AmountPosition(int line, bool shortLayout);

// The record pair of one store line. companyName is cut or filled to exactly
// 30 characters, and keeps that form: the printouts after the transfer show
// the name as the host received it.
//
// Every field is cut or filled to its width, so any store line, however
// damaged, gives records of exactly 606 or 702 characters. That keeps the
// positions, not the values: the transfer refuses a store line whose values
// do not fit (FindTransferFault) before it builds anything.
RecordPair BuildStatementRecords(const std::string& storeLine, const RecordContext& context, std::string& companyName);
