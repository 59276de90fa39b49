// Reading a master data file: any bytes must give a refusal or a window's
// worth of data, never a crash; accepted data must give sound period values.
#include "app/MasterData.h"
#include "platform/core/TextLineSplitter.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TextLines lines = SplitTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const MasterDataResult result = ReadMasterData(lines, "/daten/firma/STAMMD");
    if (result.Refused())
        return 0;
    const MasterData& master = result.Data;
    // Start-up refuses a billing month the periods cannot come from.
    if (!IsUsableBillingMonth(master.BillingMonth))
        return 0;
    const PeriodValues period = DerivePeriodValues(master.BillingMonth);
    // The transfer names its files and periods by these; they must be whole.
    if (period.PrevPeriod.size() != 6 || period.PrevYear.size() != 2 || period.PrevMonthYear.size() < 3 ||
        period.PrevMonthYear.size() > 4 || BillingMonthLabel(master.BillingMonth).size() != 24)
        std::abort();
    for (const std::string& fundLine : master.FundList) {
        if (fundLine.size() < 17)
            std::abort();
        // Selecting, storing and printing read the running number at 1-2 and
        // the Betriebsnummer at 6-13; only a fund without a running number,
        // which nothing can select, has its line start with " / ".
        if (fundLine.compare(0, 3, " / ") != 0 && (fundLine.compare(2, 3, " / ") != 0 || fundLine.compare(13, 3, " / ") != 0))
            std::abort();
    }
    return 0;
}
