#include "support/MasterDataBuilder.h"

#include "support/TempDir.h"

MasterDataBuilder& MasterDataBuilder::Fund(int slot, std::string runningNumber, std::string shortName,
                                           std::string name, std::string betriebsNr)
{
    Funds.push_back({slot, std::move(runningNumber), std::move(shortName), std::move(name), std::move(betriebsNr)});
    return *this;
}

TextLines MasterDataBuilder::Lines() const
{
    // Lines the program does not read carry filler, as the host's do.
    TextLines lines(static_cast<std::size_t>(LineCount > 1250 ? LineCount : 1250), "x");
    lines[1] = BillingMonth;
    lines[12] = CompanyName;
    lines[27] = CompanyNumber;
    for (int k = 0; k < 50; ++k)
        lines[static_cast<std::size_t>(250 + 20 * k + 1)] = "";
    for (const auto& f : Funds) {
        const auto b = static_cast<std::size_t>(250 + 20 * f.Slot);
        lines[b] = f.RunningNumber;
        lines[b + 1] = f.ShortName;
        lines[b + 2] = f.Name;
        lines[b + 16] = f.BetriebsNr;
    }
    lines.resize(static_cast<std::size_t>(LineCount));
    return lines;
}

void MasterDataBuilder::WriteTo(const std::string& path) const
{
    WriteFileBytes(path, Bytes());
}
