#pragma once
// The master data file the host writes for one company: 1250 lines, of which
// line 1 holds the billing month, 12 the company name, 27 the company's
// Betriebsnummer, and 50 fund slots of 20 lines each start at line 250.

#include "entry/BillingMonth.h"
#include "platform/core/TextLines.h"

#include <QString>
#include <string>
#include <vector>

inline constexpr std::size_t MasterDataLineCount = 1250;
// The longest line taken over: a billing month, a Betriebsnummer or a running
// number has a few characters, and a name, which only the window shows whole
// (records and printouts hold 30 characters of it), is far shorter than
// this. A longer line is no value the host wrote but damage, and it is never
// held whole: a line of hundreds of megabytes would take the memory of the
// start and the window's text layout with it.
inline constexpr std::size_t MasterDataMaxLineLength = 1024;

struct MasterData {
    std::string BillingMonth;  // MMYY
    std::string CompanyName;
    std::string CompanyNumber; // the company's Betriebsnummer, 8 characters
    TextLines FundList;        // one fund list line per fund slot in use, in slot order
    // Messages to show once start-up has succeeded; the program goes on after
    // them (a running number given to more than one fund).
    std::vector<QString> Notices;
};

// Outcome of taking over the master data: the data, or the message to show
// before the program ends.
struct MasterDataResult {
    MasterData Data;
    QString Refusal;
    bool Refused() const { return !Refusal.isEmpty(); }
};

// Line 1 of the file as billing month: three characters (MYY) get a leading
// "0", any other length stays, and only the first four characters count, so
// "0612 " and "06120" are the billing month 0612.
std::string BillingMonthOf(const std::string& line1);

// A billing month the period values can be derived from: four digits MMYY,
// month 01 to 12, and not January of year 00 (whose previous month would fall
// into year -1).
bool IsUsableBillingMonth(const std::string& billingMonth);

// Checks the file's shape and takes over billing month, company and fund list.
// Refuses a file of other than 1250 lines (the file counts as damaged), then a
// company Betriebsnummer that is not 8 characters long, then a billing month or
// company name longer than MasterDataMaxLineLength (damaged), then the first
// fund slot in use whose Betriebsnummer is not 8 characters long or holds a
// ";", or whose running number has more than 2 characters, or whose short name
// or name is longer than MasterDataMaxLineLength (damaged again). Lines that
// are not taken over may be of any length. Whether
// the billing month is usable is for the caller to test, when it derives the
// period values (IsUsableBillingMonth). masterFile is the path as the system
// names it.
MasterDataResult ReadMasterData(const TextLines& lines, const std::string& masterFile);

// "Abrechnungsmonat MM/20YY"
std::string BillingMonthLabel(const std::string& billingMonth);

// The folder of the program's files: the master file's path less its own name
// of 6 characters (empty for a path of 6 characters or fewer). Characters, not
// bytes: the path is the system's (Linux: UTF-8), where one character of a
// folder name may take several bytes.
std::string DataDirOf(const std::string& masterFile);

// The values of the month before the billing month.
struct PeriodValues {
    std::string PrevPeriod;    // MM20YY
    std::string PrevYear;      // YY
    std::string PrevMonthYear; // M or MM without leading zero, then YY
};
PeriodValues DerivePeriodValues(const std::string& billingMonth);
