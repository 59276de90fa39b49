#include "transfer/Transfer.h"

#include "entry/AmountRules.h"
#include "entry/AmountText.h"
#include "entry/ContributionLines.h"
#include "entry/FundRules.h"
#include "entry/StoreLine.h"
#include "platform/core/AnsiText.h"
#include "platform/core/FileSet.h"
#include "platform/core/NativePath.h"
#include "transfer/TransferMessages.h"

#include <algorithm>
#include <string_view>

namespace {

std::optional<QString> AmountFault(const std::string& storeLine, std::string_view amount,
                                   const ContributionLine& line)
{
    // The same test that lets an amount leave its field: what the entry side
    // accepts, the transfer takes.
    if (IsAcceptedAmountFormat(amount))
        return std::nullopt;
    // The message is put together only for a fault: every transfer tests all
    // 17 amounts of every fund, and building the texts costs more than the test.
    if (!IsAmountText(amount))
        return NotAnAmountMessage(storeLine, amount, line);
    return AmountTooLongMessage(storeLine, amount, line);
}

// A line of other than 20 fields, each ended by ";", has its values in other
// fields than the record takes them from, or values that no field holds.
std::optional<QString> ShapeFault(const std::string& storeLine, const SepPositions& sepPos)
{
    // Put together only for a fault, as the amounts' messages are: every
    // transfer tests the shape of every stored line.
    if (storeLine.back() != ';')
        return StoreLineUnendedMessage(storeLine);
    // The separators found are all there are up to their capacity, which
    // lies above the 20 of a sound line; only a fault needs them counted.
    static_assert(SepPositions::Capacity > StoreFieldCount);
    if (sepPos.Count != StoreFieldCount) {
        const auto fields = std::count(storeLine.begin(), storeLine.end(), ';');
        return StoreLineFieldCountMessage(storeLine, static_cast<long>(fields));
    }
    return std::nullopt;
}

std::optional<QString> StoreLineFault(const std::string& storeLine, const SepPositions& sepPos)
{
    if (auto fault = ShapeFault(storeLine, sepPos))
        return fault;
    const std::string_view fundNumber = StoreField(storeLine, sepPos, 1);
    if (fundNumber.size() != BetriebsnummerWidth)
        return StoredFundNumberMessage(storeLine, fundNumber);
    for (const ContributionLine& line : ContributionLines) {
        if (auto fault = AmountFault(storeLine, StoreField(storeLine, sepPos, line.StoreField), line))
            return fault;
    }
    return std::nullopt;
}

std::optional<QString> RunningNumberFault(const std::string& storeLine, std::size_t index,
                                          const std::string& fundListLine)
{
    // The sound line at once: its field 0 is the two characters the fund
    // list line starts with, and that line has its running number there
    // (one without starts with " / ").
    const std::string_view line(storeLine), listLine(fundListLine);
    if (line.size() > 2 && line[2] == ';' && line[0] != ';' && line[1] != ';' &&
        listLine.substr(0, 2) == line.substr(0, 2) && listLine.substr(0, 3) != " / ")
        return std::nullopt;
    const std::string field = storeLine.substr(0, storeLine.find(';'));
    const std::string listed = ListedRunningNumber(fundListLine);
    // The record holds the running number in two characters.
    if (field == listed && listed.size() == 2)
        return std::nullopt;
    const std::string fund = Part(fundListLine, listed.empty() ? 4 : 6, static_cast<int>(BetriebsnummerWidth));
    return RunningNumberMismatchMessage(field, index, fund, listed);
}

// The fault of one stored line (index i of the store list), its separators found.
std::optional<QString> LineFault(const TextLines& storeList, std::size_t i, const TextLines& fundList,
                                  const SepPositions& sepPos)
{
    if (i < fundList.size()) {
        if (auto fault = RunningNumberFault(storeList[i], i, fundList[i]))
            return fault;
    }
    return StoreLineFault(storeList[i], sepPos);
}

} // namespace

std::optional<QString> FindTransferFault(const TextLines& storeList, const TextLines& fundList)
{
    for (std::size_t i = 0; i < storeList.size(); ++i) {
        if (!IsStoredLine(storeList[i]))
            continue;
        if (auto fault = LineFault(storeList, i, fundList, FindSeparators(storeList[i])))
            return fault;
    }
    return std::nullopt;
}

std::optional<QString> FindTransferFault(const TextLines& storeList)
{
    return FindTransferFault(storeList, {});
}

TransferBuild BuildTransfer(const TextLines& storeList, const TextLines& fundList, const RecordContext& context,
                            std::string& companyName)
{
    const RecordPairBuilder builder(context, companyName);
    TransferBuild build;
    TransferLists& lists = build.Lists;
    // One buffer per file, for a record and its line end per stored line.
    const std::size_t stored = static_cast<std::size_t>(std::count_if(storeList.begin(), storeList.end(), IsStoredLine));
    lists.CarryForward.reserve(stored * (builder.RecordLength() + 2));
    lists.Zero.reserve(stored * (builder.RecordLength() + 2));
    for (std::size_t i = 0; i < storeList.size(); ++i) {
        if (!IsStoredLine(storeList[i]))
            continue;
        const SepPositions sepPos = FindSeparators(storeList[i]);
        if (auto fault = LineFault(storeList, i, fundList, sepPos))
            return {std::move(fault), {}};
        builder.Append(storeList[i], sepPos, lists.CarryForward, lists.Zero);
        lists.CarryForward += "\r\n";
        lists.Zero += "\r\n";
        ++lists.Records;
    }
    if (lists.Records > 0)
        companyName = builder.CompanyName();
    return build;
}

std::vector<std::string> ExportFileNames(const std::string& prevMonthYear)
{
    std::vector<std::string> names = {CarryForwardFilePrefix + prevMonthYear};
    for (const char* prefix : ZeroFilePrefixes)
        names.push_back(prefix + prevMonthYear);
    return names;
}

std::string ExportFilePath(const std::string& dataDir, const std::string& prefix, const std::string& prevMonthYear)
{
    return dataDir + prefix + prevMonthYear;
}

std::optional<QString> WriteExportFiles(const std::string& dataDir, const std::string& prevMonthYear,
                                        const TransferLists& lists)
{
    const std::vector<std::string> names = ExportFileNames(prevMonthYear);
    std::vector<FileOfSet> files;
    for (const std::string& name : names)
        files.push_back({dataDir + name, nullptr, files.empty() ? &lists.CarryForward : &lists.Zero});
    const FileSetFault fault = WriteTextFileSet(files);
    if (fault.Fault == WriteFault::None)
        return std::nullopt;
    if (fault.RecordInTheWay != SetRecordInTheWay::None)
        return SetRecordInTheWayMessage(dataDir, fault.RecordInTheWay);
    return fault.Unfinished.empty()
               ? ExportFilesNotWrittenMessage(files[fault.Failed].Path, fault.Fault, names, fault.Replaced)
               : EarlierExportSetUnfinishedMessage(dataDir, fault.Unfinished, fault.Fault);
}
