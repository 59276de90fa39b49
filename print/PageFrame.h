#pragma once
// The character grid both printed documents are drawn on, the run font it is
// designed for, the page header that opens every page, and the texts built
// from the billing month that both documents print.

#include "entry/BillingMonth.h"
#include "entry/ContributionLines.h"
#include "platform/core/Canvas.h"
#include "platform/core/TextLines.h"
#include "transfer/RecordFields.h"

#include <QDate>
#include <array>
#include <optional>
#include <string>

// The run font: the grid counts characters, so it must be fixed-pitch.
inline constexpr const char* RunFontName = "Courier New";
inline constexpr bool RunFontBold = true;
inline constexpr int RunFontPointSize = 12;

// What the pages print from the window, taken when the run prints: the pages
// themselves never look at the window. The billing month and the fund list
// are the master data's file text, the records' too; the pages decode what
// they print of them.
struct PageValues {
    QString CompanyName;      // as the transfer left it: 30 characters
    std::string BillingMonth; // MMYY
    TextLines FundList;
    // Current texts of the label and group code fields of the 17 contribution lines.
    std::array<QString, ContributionLineCount> Labels;
    std::array<QString, ContributionLineCount> GroupCodes;
    QDate PrintDate;
    // The company name as the page header prints it, fitted to the run font
    // once for all pages of a run. Where it is not set, each page fits it.
    std::optional<QString> HeaderName;
};

// Column and line units in device units. A text at column c and line n stands
// at x = c * ColumnUnit, y = n * LineUnit.
struct PageFrame {
    int ColumnUnit = 0;
    int LineUnit = 0;
    int X(int column) const { return column * ColumnUnit; }
    int Y(int line) const { return line * LineUnit; }
};

// Column unit: the width of "M" in the canvas's font. Line unit: six lines per
// inch, the fraction dropped before any line is multiplied (203 dpi gives 33).
PageFrame MeasurePageFrame(const PrinterCanvas& canvas);

inline constexpr int LeftMarginColumn = 8;
inline constexpr int HeaderLine = 3;

// Characters of a record by 1-based position. A record cut shorter than the
// positions read gives blanks for the missing characters, so a damaged export
// file still prints a page instead of failing the run.
std::string RecordChars(const std::string& record, int start, int count);
std::string RecordChars(const std::string& record, RecordField field);

// "Systembeginndatum: 01.01.2012" for billing month 0112.
QString SystemStartLine(const std::string& billingMonth);
// dd.mm.yyyy, the same whatever the user's locale.
QString PrintDateText(QDate date);

// The column the header's second text, three blanks and the Betriebsnummer,
// begins in (eight device units right of it).
inline constexpr int NumberTextColumn = 32;

// The company name as far as it fits between the left margin and column 32
// in the canvas's font. A name whose characters fit keeps the blanks the
// transfer filled it with.
QString HeaderCompanyName(const PrinterCanvas& canvas, const PageFrame& frame, const QString& name);

// The two header texts on line 3: the company name at the left margin, and
// the company's Betriebsnummer from the record with the date of printing just
// right of column 32. A company name is cut after column 31 (24 characters),
// so that three blanks always stand between it and "Betriebsnummer".
void PrintPageHeader(PrinterCanvas& canvas, const PageFrame& frame, const std::string& record,
                     const PageValues& values);
