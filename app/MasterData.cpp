#include "app/MasterData.h"

#include "platform/AnsiText.h"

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

constexpr std::size_t kBetriebsnummerLength = 8;

std::string CompanyNumberIncomplete()
{
    return Ansi("Die Betriebsnr. der Firma in Stammdaten/Firmendaten fehlt oder ist unvollständig!\n\n"
                "Tragen Sie diese erst korrekt ein.");
}

std::string FundNumberIncomplete(const std::string& shortName)
{
    return Ansi("Die Betriebsnr. der Krankenkasse ") + shortName +
           Ansi(" in Stammdaten/Krankenkassendaten fehlt oder ist unvollständig!\n\nTragen Sie diese erst korrekt ein.");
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
    return line1.size() == 3 ? "0" + line1 : line1;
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
    if (lines.size() != MasterDataLineCount || !IsUsableBillingMonth(BillingMonthOf(lines[kBillingMonthLine]))) {
        result.Refusal = DamagedMasterFileRefusal(masterFile);
        return result;
    }

    MasterData& data = result.Data;
    data.BillingMonth = BillingMonthOf(lines[kBillingMonthLine]);
    data.CompanyName = lines[kCompanyNameLine];
    data.CompanyNumber = lines[kCompanyNumberLine];
    if (data.CompanyNumber.size() != kBetriebsnummerLength) {
        result.Refusal = CompanyNumberIncomplete();
        return result;
    }

    for (std::size_t k = 0; k < kFundSlotCount; ++k) {
        const std::size_t b = kFirstFundSlotLine + kFundSlotLines * k;
        const std::string& shortName = lines[b + kShortName];
        if (shortName.size() < 2)
            continue; // a free slot: nothing else of it is read
        const std::string& fundNumber = lines[b + kFundNumber];
        if (fundNumber.size() != kBetriebsnummerLength) {
            result.Refusal = FundNumberIncomplete(shortName);
            return result;
        }
        std::string runningNumber = lines[b + kRunningNumber];
        // More than two characters fit neither the store line's field 0 nor
        // the record's positions 1-2, and they would move the Betriebsnummer
        // out of positions 6-13 of the fund list line, where storing takes it.
        if (runningNumber.size() > 2) {
            result.Refusal = DamagedMasterFileRefusal(masterFile);
            return result;
        }
        if (runningNumber.size() == 1)
            runningNumber = "0" + runningNumber;
        data.FundList.push_back(runningNumber + " / " + fundNumber + " / " + shortName + " " + lines[b + kName]);
    }
    return result;
}

std::string BillingMonthText(const std::string& billingMonth)
{
    return Part(billingMonth, 1, 2) + "/20" + Part(billingMonth, 3, 2);
}

std::string BillingMonthLabel(const std::string& billingMonth)
{
    return "Abrechnungsmonat " + BillingMonthText(billingMonth);
}

std::string DataDirOf(const std::string& masterFile)
{
    return masterFile.size() > 6 ? masterFile.substr(0, masterFile.size() - 6) : std::string();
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

std::string LaunchRefusal()
{
    return Ansi("Unzulässiger Aufruf! Das Programm ist nur direkt aus Kassiro heraus aufrufbar.");
}

std::string MissingMasterFileRefusal(const std::string& masterFile)
{
    return Ansi("Unzulässiger Aufruf! Die Datei mit den Stammdaten ") + masterFile + " ist nicht vorhanden.";
}

std::string DamagedMasterFileRefusal(const std::string& masterFile)
{
    return Ansi("Unzulässiger Aufruf! Die Datei ") + masterFile + Ansi(" ist eventuell beschädigt.");
}
