#pragma once
// Builds a master data file of 1250 lines from a few named values, so a test
// states only what matters to it. Texts are cp1252 (use Ansi("...") for umlauts).

#include "platform/core/TextLineSplitter.h"

#include <string>
#include <vector>

struct FundSlotValues {
    int Slot;                  // 0..49
    std::string RunningNumber; // line b
    std::string ShortName;     // line b + 1; fewer than 2 characters mark a free slot
    std::string Name;          // line b + 2
    std::string BetriebsNr;    // line b + 16
};

struct MasterDataBuilder {
    std::string BillingMonth = "0312";
    std::string CompanyName = "Demo GmbH";
    std::string CompanyNumber = "12345678";
    std::vector<FundSlotValues> Funds;
    int LineCount = 1250;

    MasterDataBuilder& Fund(int slot, std::string runningNumber, std::string shortName, std::string name,
                            std::string betriebsNr);

    TextLines Lines() const;
    // The file as the host writes it: every line ended by CR LF.
    std::string Bytes() const { return JoinTextLines(Lines()); }
    void WriteTo(const std::string& path) const;
};
