// Building records from store lines: whatever a store file holds, every record
// has exactly 606 or 702 characters; and a line the transfer check accepts
// carries each of its amounts, digit for digit, in a sound cents field.
#include "entry/StoreLine.h"
#include "platform/core/TextLineSplitter.h"
#include "transfer/StatementRecord.h"
#include "transfer/Transfer.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The record table: the store field each amount slot carries (0: always zero),
// slot 1 first; the short layout has the first 23 slots, the long one all 26.
constexpr std::array<int, 26> kSlotFields = {2, 3, 4, 11, 6, 0, 9, 7, 19, 10, 12, 13, 5,
                                             8, 0, 0, 15, 16, 0, 0, 0, 0, 17, 2, 3, 15};
constexpr int kEpField = 14;

struct Layout {
    const char* PrevPeriod;
    std::size_t Length;
    std::size_t FirstSlot; // 1-based
    std::size_t Slots;
    std::size_t EpSlot; // 1-based
};
constexpr Layout kLayouts[] = {{"122011", 606, 98, 23, 574}, {"022012", 702, 162, 26, 671}};

// Field k of a store line read by the format's rule, independently of the
// program's splitting: the text between the k-th and the (k+1)-th ";".
std::string Field(std::string_view line, int k)
{
    std::size_t start = 0;
    for (int i = 0; i < k; ++i) {
        const std::size_t sep = line.find(';', start);
        if (sep == std::string_view::npos)
            return {};
        start = sep + 1;
    }
    const std::size_t end = line.find(';', start);
    return end == std::string_view::npos ? std::string() : std::string(line.substr(start, end - start));
}

// The cents field an accepted amount text must give: its sign, then its digits
// with exactly two after the point, as 11 digits.
std::string ExpectedCents(std::string amount)
{
    char sign = '+';
    if (!amount.empty() && amount.front() == '-') {
        sign = '-';
        amount.erase(0, 1);
    }
    const std::size_t point = amount.find('.');
    std::string digits = amount.substr(0, point);
    std::string decimals = point == std::string::npos ? std::string() : amount.substr(point + 1);
    decimals.resize(2, '0');
    digits += decimals;
    if (digits.size() > 11)
        std::abort(); // the check let through an amount the field cannot hold
    return sign + std::string(11 - digits.size(), '0') + digits;
}

void CheckPair(const std::string& line, const Layout& layout, bool accepted)
{
    std::string companyName = "Firma";
    const RecordPair pair = BuildStatementRecords(line, RecordContext{"12345678", "0312", layout.PrevPeriod}, companyName);
    if (pair.CarryForward.size() != layout.Length || pair.Zero.size() != layout.Length || companyName.size() != 30)
        std::abort();
    if (!accepted)
        return;

    const auto slotAt = [&](std::size_t first, int field) {
        if (pair.CarryForward.compare(first - 1, 12, field == 0 ? "+00000000000" : ExpectedCents(Field(line, field))) != 0 ||
            pair.Zero.compare(first - 1, 12, "+00000000000") != 0)
            std::abort();
    };
    for (std::size_t slot = 0; slot < layout.Slots; ++slot)
        slotAt(layout.FirstSlot + 12 * slot, kSlotFields[slot]);
    slotAt(layout.EpSlot, kEpField);

    // Outside the amounts both records are the same text.
    const std::size_t slotsEnd = layout.FirstSlot - 1 + 12 * layout.Slots;
    if (pair.CarryForward.compare(0, layout.FirstSlot - 1, pair.Zero, 0, layout.FirstSlot - 1) != 0 ||
        pair.CarryForward.compare(slotsEnd, layout.EpSlot - 1 - slotsEnd, pair.Zero, slotsEnd,
                                  layout.EpSlot - 1 - slotsEnd) != 0 ||
        pair.CarryForward.compare(layout.EpSlot + 11, std::string::npos, pair.Zero, layout.EpSlot + 11) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TextLines storeList = SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& line : storeList) {
        if (!IsStoredLine(line))
            continue;
        const bool accepted = !FindTransferFault({line}).has_value();
        for (const Layout& layout : kLayouts)
            CheckPair(line, layout, accepted);
    }
    return 0;
}
