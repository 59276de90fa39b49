#pragma once
// Selecting a fund: finding it in the fund list by its running number, and the
// amount fields that apply to its kind. The Minijob-Zentrale reports other
// contribution lines than every other fund.

#include "entry/ContributionLines.h"
#include "platform/core/TextLines.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

inline constexpr const char* MinijobBetriebsnummer = "98000006";

// Every Betriebsnummer, a company's or a fund's, has exactly 8 characters: the
// master data, the store line and the records all hold it in a field that wide.
inline constexpr std::size_t BetriebsnummerWidth = 8;

// Characters 1-2 of a fund list line (the whole line when shorter).
std::string FundRunningNumber(const std::string& fundListLine);
// The running number the fund list line was built from: its characters 1-2,
// or nothing for a fund whose master data left it empty (the line then starts
// with " / " and its Betriebsnummer at character 4).
std::string ListedRunningNumber(const std::string& fundListLine);
// Characters 6-13 of a fund list line.
std::string FundBetriebsnummer(const std::string& fundListLine);
bool IsMinijobFund(const std::string& fundListLine);

// The first fund list line whose running number equals the typed text exactly;
// nothing when none does. "1" does not find the fund listed as "01".
std::optional<std::size_t> FindFundLine(const TextLines& fundList, const std::string& typed);


// Which contribution lines' amount fields are on, that is enabled and white,
// for the selected fund: [0] is line 1. Line 2000 is never on.
std::array<bool, ContributionLineCount> AmountFieldsOn(bool minijobFund, bool january2012);

// The hidden legal-area field takes "O" (Ost) or "W" (West), typed in either case.
std::string AnsiUpperCase(const std::string& text);
bool IsLegalArea(const std::string& upperCaseText);
