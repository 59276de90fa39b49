#pragma once
// BNWZW.ALT as a test expects it. Each start adds the store file as it read
// it, under a heading with that start's date and time, which a test cannot
// know beforehand: it compares the file with those left open.

#include <regex>
#include <string>

// The heading of one start's lines, its date and time left open.
inline const std::string kKeptHeading = "=== BNWZW.TMP, gelesen beim Start am TT.MM.JJJJ um hh:mm:ss Uhr ===\r\n";

// The file with the date and time of every heading left open as in kKeptHeading.
inline std::string WithTimesLeftOpen(const std::string& kept)
{
    static const std::regex heading(
        R"((^|\n)=== BNWZW\.TMP, gelesen beim Start am [0-9]{2}\.[0-9]{2}\.[0-9]{4} um [0-9]{2}:[0-9]{2}:[0-9]{2}( Uhr ===\r\n))");
    return std::regex_replace(kept, heading, "$1=== BNWZW.TMP, gelesen beim Start am TT.MM.JJJJ um hh:mm:ss$2");
}
