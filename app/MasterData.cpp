#include "app/MasterData.h"

#include "app/StartupMessages.h"
#include "entry/FundRules.h"
#include "platform/core/AnsiText.h"
#include "platform/core/NativeBytes.h"
#include "platform/core/TextFile.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kBillingMonthLine = 1;
constexpr std::size_t kCompanyNameLine = 12;
constexpr std::size_t kCompanyNumberLine = 27;
constexpr std::size_t kFirstFundSlotLine = 250;
constexpr std::size_t kFundSlotLines = 20;
constexpr std::size_t kFundSlotCount = 50;

// Offsets within a fund slot.
constexpr std::size_t kRunningNumber = 0;
constexpr std::size_t kShortName = 1;
constexpr std::size_t kName = 2;
constexpr std::size_t kFundNumber = 16;

bool IsOverlong(const std::string& line)
{
    return line.size() > MasterDataMaxLineLength;
}

bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int TwoDigitValue(const std::string& text, int start)
{
    return std::stoi(Part(text, start, 2));
}

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string BillingMonthOf(const std::string& line1)
{
    return (line1.size() == 3 ? "0" + line1 : line1).substr(0, 4);
}

bool IsUsableBillingMonth(const std::string& billingMonth)
{
    if (billingMonth.size() != 4 || !AllDigits(billingMonth))
        return false;
    const int month = TwoDigitValue(billingMonth, 1);
    const int year = TwoDigitValue(billingMonth, 3);
    return month >= 1 && month <= 12 && !(month == 1 && year == 0);
}

MasterDataResult ReadMasterData(const TextLines& lines, const std::string& masterFile)
{
    MasterDataResult result;
    if (lines.size() != MasterDataLineCount) {
        result.Refusal = DamagedMasterFileRefusal(masterFile);
        return result;
    }

    MasterData& data = result.Data;
    data.BillingMonth = BillingMonthOf(lines[kBillingMonthLine]);
    data.CompanyName = lines[kCompanyNameLine];
    data.CompanyNumber = lines[kCompanyNumberLine];
    if (data.CompanyNumber.size() != BetriebsnummerWidth) {
        result.Refusal = CompanyNumberIncomplete();
        return result;
    }
    if (IsOverlong(lines[kBillingMonthLine]) || IsOverlong(data.CompanyName)) {
        result.Refusal = DamagedMasterFileRefusal(masterFile);
        return result;
    }

    // Running numbers in first-come order, each with the short names of the
    // later funds that share it.
    std::vector<std::pair<std::string, std::vector<std::string>>> runningNumbers;
    for (std::size_t k = 0; k < kFundSlotCount; ++k) {
        const std::size_t b = kFirstFundSlotLine + kFundSlotLines * k;
        const std::string& shortName = lines[b + kShortName];
        if (shortName.size() < 2)
            continue; // a free slot: nothing else of it is read
        const std::string& fundNumber = lines[b + kFundNumber];
        // A ";" would end the store line's field early and shift every later
        // field: such a number is as unusable as a missing one.
        if (fundNumber.size() != BetriebsnummerWidth || fundNumber.find(';') != std::string::npos) {
            result.Refusal = FundNumberIncomplete(shortName);
            return result;
        }
        std::string runningNumber = lines[b + kRunningNumber];
        // More than two characters fit neither the store line's field 0 nor
        // the record's positions 1-2, and they would move the Betriebsnummer
        // out of positions 6-13 of the fund list line, where storing takes it.
        // A name too long to be one is damage as well; the Betriebsnummer
        // test comes first all the same, as its message tells what to mend.
        if (runningNumber.size() > 2 || IsOverlong(shortName) || IsOverlong(lines[b + kName])) {
            result.Refusal = DamagedMasterFileRefusal(masterFile);
            return result;
        }
        if (runningNumber.size() == 1)
            runningNumber = "0" + runningNumber;
        data.FundList.push_back(runningNumber + " / " + fundNumber + " / " + shortName + " " + lines[b + kName]);

        // Without a running number a fund cannot be selected at all; two of
        // them are no choice between two.
        if (runningNumber.empty())
            continue;
        const auto known = std::find_if(runningNumbers.begin(), runningNumbers.end(),
                                        [&](const auto& entry) { return entry.first == runningNumber; });
        if (known == runningNumbers.end())
            runningNumbers.push_back({runningNumber, {}});
        else
            known->second.push_back(shortName);
    }
    for (const auto& [runningNumber, unreachable] : runningNumbers) {
        if (!unreachable.empty())
            data.Notices.push_back(DuplicateRunningNumberNotice(runningNumber, unreachable));
    }
    return result;
}

std::string BillingMonthLabel(const std::string& billingMonth)
{
    return "Abrechnungsmonat " + BillingMonthText(billingMonth);
}

std::string DataDirOf(const std::string& masterFile)
{
    // Characters are counted in the name as the system gives it, every byte
    // kept: the path the program opens the file by may be another.
    const QString path = DecodeNativeBytes(masterFile);
    qsizetype end = path.size();
    for (int characters = 0; characters < 6; ++characters) {
        if (end == 0)
            return {};
        --end;
        if (end > 0 && path.at(end).isLowSurrogate() && path.at(end - 1).isHighSurrogate())
            --end; // one character outside the BMP
    }
    return EncodeNativeBytes(path.left(end));
}

PeriodValues DerivePeriodValues(const std::string& billingMonth)
{
    const int month = TwoDigitValue(billingMonth, 1);
    const int previousMonth = month == 1 ? 12 : month - 1;
    int year = TwoDigitValue(billingMonth, 3);
    if (previousMonth == 12)
        --year; // the year goes back exactly when the previous month is December

    PeriodValues values;
    values.PrevYear = TwoDigits(year);
    values.PrevPeriod = TwoDigits(previousMonth) + "20" + values.PrevYear;
    values.PrevMonthYear = std::to_string(previousMonth) + values.PrevYear;
    return values;
}
