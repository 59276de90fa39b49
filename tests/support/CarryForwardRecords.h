#pragma once
// Carry-forward records for the printing tests, put together from hand-written
// pieces of the record layout (head, amount slots, tail), independent of the
// code that builds records for the export files.

#include "support/TextPieces.h"

#include <array>
#include <string>

// The 23 amount slots both layouts share, slot 1 first, as cents fields.
using AmountSlots = std::array<std::string, 23>;

inline std::string RecordHead(const std::string& runningNumber, const std::string& companyNumber,
                              const std::string& billingYear, const std::string& fundNumber)
{
    return runningNumber + " " + companyNumber + "        20" + billingYear + " BW02BWNAC02221983       " +
           fundNumber;
}

// Previous month December 2011 (billing month 0112): 606 characters.
inline std::string ShortRecord(const std::string& runningNumber, const std::string& companyNumber,
                               const std::string& fundNumber, const AmountSlots& slots, const std::string& ep,
                               const std::string& companyName30)
{
    std::string record = RecordHead(runningNumber, companyNumber, "12", fundNumber) + "       000" +
                         companyNumber + "       01" + "122011" + "31" + "122011";
    for (const std::string& slot : slots)
        record += slot;
    return record + companyName30 + Blanks(156) + "O" + "          08E" + ep + "                    E";
}

// Previous month February 2012 (billing month 0312): 702 characters. Slots 24
// to 26 repeat slots 1, 2 and 17.
inline std::string LongRecord(const std::string& runningNumber, const std::string& companyNumber,
                              const std::string& fundNumber, const AmountSlots& slots, const std::string& ep,
                              const std::string& companyName30)
{
    std::string record = RecordHead(runningNumber, companyNumber, "12", fundNumber) + "       09" +
                         "00000000000000000000" + "00" + Blanks(40) + "000" + companyNumber + Blanks(7) +
                         "2012" + "02" + "01" + "2012" + "02" + "31";
    for (const std::string& slot : slots)
        record += slot;
    record += slots[0] + slots[1] + slots[16];
    return record + companyName30 + Blanks(161) + "O" + "0000E" + ep + Blanks(20);
}

inline const std::string ZeroField = "+00000000000";
