#pragma once
// The contribution statement records the host reads: for every fund with
// stored values a carry-forward record (its amounts as cents fields) and a zero
// record (the same with every amount "+00000000000"). December 2011 as the
// previous month has the short layout of 606 characters, every other month the
// long layout of 702.

#include "entry/StoreLine.h"
#include "transfer/RecordFields.h"

#include <cstddef>
#include <string>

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

// The record pairs of one transfer. Every record of a context is the same
// outside the running number, the fund's Betriebsnummer and the amounts, so
// that much is laid out once, as the zero record of no fund, and each store
// line's pair is a copy of it with the line's fields put in: the same bytes
// as BuildStatementRecords gives.
class RecordPairBuilder {
public:
    // companyName as it is, before it is cut or filled to 30 characters.
    RecordPairBuilder(const RecordContext& context, const std::string& companyName);

    std::size_t RecordLength() const { return zeroRecord_.size(); }
    // The company name as the records hold it: 30 characters.
    const std::string& CompanyName() const { return companyName_; }

    // Appends the carry-forward record of the store line to carryForward and
    // its zero record to zero, without line ends; sepPos are the line's
    // separators (FindSeparators).
    void Append(const std::string& storeLine, const SepPositions& sepPos, std::string& carryForward,
                std::string& zero) const;

private:
    std::string companyName_;
    bool shortLayout_;
    std::string zeroRecord_;
};
