#include "print/Protocol.h"

#include "entry/BillingMonth.h"
#include "platform/core/AnsiText.h"
#include "transfer/AmountField.h"
#include "transfer/RecordFields.h"
#include "transfer/StatementRecord.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

// The page line of each contribution line, 1 to 17.
constexpr std::array<int, ContributionLineCount> kPageLines = {15, 17, 19, 21, 23, 25, 27, 29, 31,
                                                               33, 35, 37, 39, 41, 43, 46, 49};

constexpr int kGroupCodeColumn = 52;
constexpr int kAmountColumn = 58;

// The display text of the cents field at a position; empty for a zero amount.
// A field the record does not wholly hold is no amount at all, and prints
// nothing rather than a stray point.
std::string AmountAt(const std::string& record, std::size_t position)
{
    const std::size_t end = position - 1 + CentsFieldWidth;
    if (record.size() < end)
        return {};
    return FieldToAmount(Part(record, static_cast<int>(position), static_cast<int>(CentsFieldWidth)));
}

} // namespace

QString FundHeading(const std::string& record, const TextLines& fundList)
{
    const std::string fundNumber = RecordChars(record, FundNumberField);
    std::string heading = "KK " + RecordChars(record, RunningNumberField) + " Betriebsnummer " + fundNumber;
    // Every line holding the number adds its part, not only the first one.
    for (const std::string& line : fundList) {
        const std::size_t found = line.find(fundNumber);
        if (found == std::string::npos)
            continue;
        const int position = static_cast<int>(found) + 1;
        heading += Part(line, position + 10, 30);
    }
    return AnsiToQString(heading);
}

QString StatusMonthText(const std::string& record)
{
    if (record.size() > ShortLayoutLengthLimit)
        return AnsiToQString(RecordChars(record, LongPrevMonthField) + "/" + RecordChars(record, LongPrevYearField));
    return AnsiToQString(RecordChars(record, ShortPrevMonthField) + "/" + RecordChars(record, ShortPrevYearField));
}

void PrintProtocol(PrinterCanvas& canvas, std::string record, const PageValues& values)
{
    const PageFrame frame = MeasurePageFrame(canvas);
    PrintPageHeader(canvas, frame, record, values);

    const QString statusMonth = StatusMonthText(record);
    const std::string billingMonth = BillingMonthText(values.BillingMonth);
    const QString billingMonthShown = AnsiToQString(billingMonth);
    // An empty text puts nothing on the page: the empty group codes of rows
    // 14, 15 and 17, and the amounts that are zero.
    const auto at = [&](int column, int line, const QString& text) {
        if (!text.isEmpty())
            canvas.TextOut(frame.X(column), frame.Y(line), text);
    };

    at(LeftMarginColumn, 6, FundHeading(record, values.FundList));
    at(LeftMarginColumn, 8, u"Protokoll der erfassten Vorträge  Stand: Ende des Monats "_s + statusMonth);
    at(LeftMarginColumn, 9, SystemStartLine(values.BillingMonth));
    // "Beitrags-" and "gruppe" end in the column where the group codes end.
    at(47, 11, "Beitrags-");
    at(LeftMarginColumn, 12, "Zeile im Beitragsnachweis                 gruppe     Betrag");

    for (std::size_t row = 0; row < kPageLines.size(); ++row)
        at(LeftMarginColumn, kPageLines[row], values.Labels[row]);
    for (std::size_t row = 0; row < kPageLines.size(); ++row)
        at(kGroupCodeColumn, kPageLines[row], values.GroupCodes[row]);

    // The layout is chosen by the billing month here, by the record's length
    // for the status month: for records of the current billing month both
    // agree. January 2012 is the month whose previous month has the short layout.
    const bool shortLayout = billingMonth == January2012Text;
    for (std::size_t row = 0; row < kPageLines.size(); ++row) {
        const int line = static_cast<int>(row) + 1;
        at(kAmountColumn, kPageLines[row], AnsiToQString(AmountAt(record, AmountPosition(line, shortLayout))));
    }

    at(LeftMarginColumn, 53, u"Die Vorträge (Differenz zwischen Monatsende "_s + statusMonth + " und");
    at(LeftMarginColumn, 54, u"Schätzung "_s + statusMonth + ") werden im Kassiro bei der Erstellung");
    at(LeftMarginColumn, 55, u"der Beitragsnachweise für den Monat "_s + billingMonthShown + " mit gemeldet.");
}
