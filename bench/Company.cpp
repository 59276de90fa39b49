#include "bench/Company.h"

#include "support/MasterDataBuilder.h"

#include <QFile>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// An ordinary fund's fields in the order Enter visits them from Edit1 on; the
// last is the balance line Edit16.
constexpr std::array<const char*, 13> kEnterOrder = {"Edit1",  "Edit3",  "Edit5",  "Edit6",  "Edit8",
                                                     "Edit9",  "Edit10", "Edit11", "Edit12", "Edit14",
                                                     "Edit15", "Edit53", "Edit16"};

// Index of an amount field by contribution line: Edit1..Edit15 are lines 1
// to 15, Edit53 line 16 (0050) and Edit16 line 17 (the balance).
std::size_t LineIndex(const std::string& field)
{
    if (field == "Edit53")
        return 15;
    if (field == "Edit16")
        return 16;
    return static_cast<std::size_t>(std::stoi(field.substr(4)) - 1);
}

std::string TwoDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Cents as an amount text with two decimals: -12030 gives "-120.30".
std::string AmountText(long cents)
{
    char text[32];
    const long magnitude = std::labs(cents);
    std::snprintf(text, sizeof text, "%s%ld.%02ld", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

// Twelve amounts that differ from fund to fund, and their sum as the balance.
std::vector<std::string> TypedAmountsOf(int fund)
{
    std::vector<std::string> amounts;
    long sum = 0;
    for (std::size_t i = 0; i + 1 < kEnterOrder.size(); ++i) {
        const long cents = (i % 3 == 2 ? -1 : 1) * (123456L * (fund + 1) + 7919L * static_cast<long>(i)) % 10000000L;
        sum += cents;
        amounts.push_back(AmountText(cents));
    }
    amounts.push_back(AmountText(sum));
    return amounts;
}

// The master data file: billing month 03/2012, a company name longer than the
// 30 characters the records hold, and the 50 funds in slots 0 to 49.
MasterDataBuilder MasterData()
{
    MasterDataBuilder master;
    master.BillingMonth = "0312";
    master.CompanyName = "Musterbetrieb Vortragsprobe GmbH & Co. KG";
    master.CompanyNumber = "12345678";
    const std::vector<FundEntry>& funds = Funds();
    for (std::size_t k = 0; k < funds.size(); ++k) {
        const std::string& number = funds[k].RunningNumber;
        master.Fund(static_cast<int>(k), number, "KK" + number, "Krankenkasse Nummer " + number, funds[k].Betriebsnummer);
    }
    return master;
}

} // namespace

const std::vector<FundEntry>& Funds()
{
    static const std::vector<FundEntry> funds = [] {
        std::vector<FundEntry> list;
        for (int k = 1; k <= FundCount; ++k)
            list.push_back({TwoDigits(k), std::to_string(87000000 + 1013 * k), TypedAmountsOf(k)});
        return list;
    }();
    return funds;
}

AmountTexts StoredAmounts(const FundEntry& fund)
{
    AmountTexts amounts;
    for (std::size_t i = 0; i < kEnterOrder.size(); ++i)
        amounts[LineIndex(kEnterOrder[i])] = fund.TypedAmounts[i];
    return amounts;
}

namespace {

// Every fund's store line, as after a complete entry.
TextLines FullStoreLines()
{
    TextLines storeLines;
    for (const FundEntry& fund : Funds())
        storeLines.push_back(BuildStoreLine(fund.RunningNumber, fund.Betriebsnummer, StoredAmounts(fund), ""));
    return storeLines;
}

} // namespace

Company::Company()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    // For profiling a child process by hand on the files the benchmark wrote.
    if (std::getenv("SALDIVO_BENCH_KEEP")) {
        dir_.setAutoRemove(false);
        std::fprintf(stderr, "company kept in %s\n", qPrintable(dir_.path()));
    }
    MasterData().WriteTo(MasterFile());
}

std::string Company::DataDir() const
{
    return dir_.path().toStdString() + "/";
}

void Company::WriteFullStoreFile() const
{
    if (WriteTextFile(File("BNWZW.TMP"), FullStoreLines()) != WriteFault::None)
        throw std::runtime_error("cannot write the store file");
}

void Company::WriteLongStoreFile(int lineCount) const
{
    const TextLines fundLines = FullStoreLines();
    TextLines storeLines;
    storeLines.reserve(static_cast<std::size_t>(lineCount));
    const std::size_t repeated = static_cast<std::size_t>(lineCount) - fundLines.size();
    for (std::size_t i = 0; i < repeated; ++i) {
        const std::string& fundLine = fundLines[(i / 2) % fundLines.size()];
        // Running numbers 51 to 99 are in no fund list line.
        storeLines.push_back(i % 2 == 0 ? fundLine : TwoDigits(51 + static_cast<int>(i / 2 % 49)) + fundLine.substr(2));
    }
    storeLines.insert(storeLines.end(), fundLines.begin(), fundLines.end());
    if (WriteTextFile(File("BNWZW.TMP"), storeLines) != WriteFault::None)
        throw std::runtime_error("cannot write the store file");
}

void Company::WriteOneFundStoreFile(int lineCount) const
{
    const TextLines fundLines = FullStoreLines();
    TextLines storeLines(static_cast<std::size_t>(lineCount) - fundLines.size(), fundLines.front());
    storeLines.insert(storeLines.end(), fundLines.begin(), fundLines.end());
    if (WriteTextFile(File("BNWZW.TMP"), storeLines) != WriteFault::None)
        throw std::runtime_error("cannot write the store file");
}

namespace {

// Writes the lines, one of them replaced by a long one, in pieces: the
// benchmark's own memory need not hold the long line twice.
void WriteWithLongLine(const std::string& path, const TextLines& lines, std::size_t index, std::size_t length)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path);
    const std::string piece(1 << 20, 'N');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != index) {
            file.write(JoinTextLines({lines[i]}).c_str());
            continue;
        }
        file.write(lines[i].substr(0, 2).c_str()); // a store line keeps its running number
        for (std::size_t left = length - std::min<std::size_t>(length, 2); left > 0;) {
            const std::size_t now = std::min(left, piece.size());
            file.write(piece.data(), static_cast<qint64>(now));
            left -= now;
        }
        file.write("\r\n");
    }
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace

void Company::WriteStoreFileWithLongLine(std::size_t length) const
{
    TextLines storeLines = FullStoreLines();
    storeLines.push_back(storeLines.front());
    WriteWithLongLine(File("BNWZW.TMP"), storeLines, storeLines.size() - 1, length);
}

void Company::WriteMasterDataWithLongLine(std::size_t index, std::size_t length) const
{
    WriteWithLongLine(MasterFile(), MasterData().Lines(), index, length);
}

void Company::RemoveStoreFile() const
{
    QFile::remove(QString::fromStdString(File("BNWZW.TMP")));
}
