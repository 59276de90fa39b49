#include "transfer/StatementRecord.h"

#include "entry/BillingMonth.h"
#include "entry/ContributionLines.h"
#include "entry/StoreLine.h"
#include "platform/core/AnsiText.h"
#include "transfer/AmountField.h"
#include "transfer/RecordFields.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace {

// The amount slots in record order, each given by the contribution line whose
// amount it carries; NoLine marks a slot that is always zero. The short layout
// has the first 23 slots, the long layout all 26.
constexpr int NoLine = 0;
constexpr std::size_t ShortSlotCount = 23;
constexpr std::array<int, 26> SlotLines = {
    1,           //  1  1000
    2,           //  2  2000
    3,           //  3  3000
    10,          //  4  0001
    5,           //  5  0100
    NoLine,
    8,           //  7  0010
    6,           //  8  0300
    Line0050,    //  9  0050
    9,           // 10  0020
    11,          // 11  U1
    12,          // 12  U2
    Line6000,    // 13  6000
    7,           // 14  0500
    NoLine,
    NoLine,
    14,          // 17  KV freiwillig Versicherte
    15,          // 18  PV freiwillig Versicherte
    NoLine,
    NoLine,
    NoLine,
    NoLine,
    LineBalance, // 23  "Zu zahlender Betrag / Guthaben"
    1,           // 24  1000 again
    2,           // 25  2000 again
    14,          // 26  KV freiwillig Versicherte again
};

// The text over the blanks of the field of a record; the rest of the field
// stays blank. A field the table placed beyond the record would be cut at its
// end, never written past it.
void Put(char* record, std::size_t recordLength, std::size_t first, std::size_t width, std::string_view text)
{
    const std::size_t at = std::min(first - 1, recordLength);
    const std::size_t length = std::min({text.size(), width, recordLength - at});
    for (std::size_t i = 0; i < length; ++i)
        record[at + i] = text[i];
}

void Put(char* record, std::size_t recordLength, RecordField field, std::string_view text)
{
    Put(record, recordLength, static_cast<std::size_t>(field.First), static_cast<std::size_t>(field.Width), text);
}

// Where the slots start, and the EP amount in the record's tail.
constexpr std::size_t FirstSlotShort = 98;
constexpr std::size_t FirstSlotLong = 162;
constexpr std::size_t EpPositionShort = 574;
constexpr std::size_t EpPositionLong = 671;

// Writes the zero record of no fund field by field into a record of
// blanks: the record every pair of a context is made from. Each field names
// the position where the record table starts it, so a wrong width shows at
// the next field.
class RecordWriter {
public:
    explicit RecordWriter(std::size_t recordLength) : record_(recordLength, ' ') {}

    // Cut or filled with blanks to the width.
    void Text(std::size_t first, std::size_t width, std::string_view text)
    {
        ExpectAt(first);
        Put(record_.data(), record_.size(), first, width, text);
        next_ = first + width;
    }

    void Text(RecordField field, std::string_view text)
    {
        Text(static_cast<std::size_t>(field.First), static_cast<std::size_t>(field.Width), text);
    }

    void Blanks(std::size_t first, std::size_t width) { Text(first, width, {}); }
    void Blanks(RecordField field) { Text(field, {}); }

    // An amount field: zero here, the store line's amount in a carry-forward record.
    void Amount(std::size_t first) { Text(first, CentsFieldWidth, ZeroCentsField); }

    std::string Take()
    {
        assert(next_ == record_.size() + 1);
        return std::move(record_);
    }

private:
    void ExpectAt([[maybe_unused]] std::size_t first) const { assert(next_ == first); }

    std::string record_;
    std::size_t next_ = 1;
};

} // namespace

bool IsShortLayout(const std::string& prevPeriod)
{
    return prevPeriod == December2011Period;
}

std::size_t AmountPosition(int line, bool shortLayout)
{
    if (line == LineEP)
        return shortLayout ? EpPositionShort : EpPositionLong;
    const std::size_t firstSlot = shortLayout ? FirstSlotShort : FirstSlotLong;
    for (std::size_t slot = 0; slot < SlotLines.size(); ++slot) {
        if (SlotLines[slot] == line)
            return firstSlot + slot * CentsFieldWidth;
    }
    throw std::out_of_range("no contribution line " + std::to_string(line));
}

RecordPairBuilder::RecordPairBuilder(const RecordContext& context, const std::string& companyName)
    : companyName_(Part(companyName, 1, RecordCompanyNameWidth))
    , shortLayout_(IsShortLayout(context.PrevPeriod))
{
    companyName_.resize(RecordCompanyNameWidth, ' ');
    const std::string& period = context.PrevPeriod;
    RecordWriter r(shortLayout_ ? ShortRecordLength : LongRecordLength);

    r.Blanks(RunningNumberField); // the running number of the fund
    r.Text(3, 1, " ");
    r.Text(CompanyNumberField, context.CompanyNumber);
    r.Text(12, 10, "        20");
    r.Text(22, 2, Part(context.BillingMonth, 3, 2)); // 20-23: the billing year
    r.Text(24, 25, " BW02BWNAC02221983       ");
    r.Blanks(FundNumberField); // the fund's Betriebsnummer

    std::size_t firstSlot = 0;
    if (shortLayout_) {
        r.Text(57, 10, "       000");
        r.Text(67, BetriebsnummerWidth, context.CompanyNumber);
        r.Text(75, 9, "       01"); // 82-89: first day of the previous month, DDMMYYYY
        r.Text(ShortPrevMonthField, Part(period, 1, 2));
        r.Text(ShortPrevYearField, Part(period, 3, 4));
        r.Text(90, 2, "31");        // 90-97: day 31 of the previous month
        r.Text(92, 6, period);
        firstSlot = FirstSlotShort;
    } else {
        r.Text(57, 9, "       09");
        r.Text(66, 20, "00000000000000000000");
        r.Text(86, 2, "00");
        r.Blanks(88, 40);
        r.Text(128, 3, "000");
        r.Text(131, BetriebsnummerWidth, context.CompanyNumber);
        r.Blanks(139, 7);
        r.Text(LongPrevYearField, Part(period, 3, 4)); // 146-153: first day of the previous month, YYYYMMDD
        r.Text(LongPrevMonthField, Part(period, 1, 2));
        r.Text(152, 2, "01");
        r.Text(154, 4, Part(period, 3, 4)); // 154-161: day 31, even for a month of 30 days
        r.Text(158, 2, Part(period, 1, 2));
        r.Text(160, 2, "31");
        firstSlot = FirstSlotLong;
    }

    const std::size_t slotCount = shortLayout_ ? ShortSlotCount : SlotLines.size();
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        r.Amount(firstSlot + slot * CentsFieldWidth);

    if (shortLayout_) {
        r.Text(ShortCompanyNameField, companyName_);
        r.Blanks(404, 156);
        r.Text(560, 1, "O"); // whatever the legal-area field holds
        r.Text(561, 13, "          08E");
        r.Amount(EpPositionShort);
        r.Text(586, 21, "                    E");
    } else {
        r.Text(LongCompanyNameField, companyName_);
        r.Blanks(504, 161);
        r.Text(665, 1, "O");
        r.Text(666, 5, "0000E");
        r.Amount(EpPositionLong);
        r.Blanks(683, 20);
    }
    zeroRecord_ = r.Take();
}

void RecordPairBuilder::Append(const std::string& storeLine, const SepPositions& sepPos, std::string& carryForward,
                               std::string& zero) const
{
    const std::size_t length = zeroRecord_.size();
    const std::size_t zeroAt = zero.size();
    zero.append(zeroRecord_);
    char* const record = zero.data() + zeroAt;
    Put(record, length, RunningNumberField, std::string_view(storeLine).substr(0, 2));
    Put(record, length, FundNumberField, StoreField(storeLine, sepPos, 1));

    const std::size_t carryAt = carryForward.size();
    carryForward.append(record, length);
    char* const amounts = carryForward.data() + carryAt - 1; // 1-based positions
    const auto amount = [&](std::size_t first, int line) {
        const int field = ContributionLines[static_cast<std::size_t>(line - 1)].StoreField;
        AmountToField(StoreField(storeLine, sepPos, field), amounts + first);
    };
    const std::size_t firstSlot = shortLayout_ ? FirstSlotShort : FirstSlotLong;
    const std::size_t slotCount = shortLayout_ ? ShortSlotCount : SlotLines.size();
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        if (SlotLines[slot] != NoLine)
            amount(firstSlot + slot * CentsFieldWidth, SlotLines[slot]);
    }
    amount(shortLayout_ ? EpPositionShort : EpPositionLong, LineEP);
}

RecordPair BuildStatementRecords(const std::string& storeLine, const RecordContext& context, std::string& companyName)
{
    const RecordPairBuilder builder(context, companyName);
    companyName = builder.CompanyName();
    RecordPair pair;
    builder.Append(storeLine, FindSeparators(storeLine), pair.CarryForward, pair.Zero);
    return pair;
}
