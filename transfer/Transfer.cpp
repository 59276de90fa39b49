#include "transfer/Transfer.h"

#include "entry/AmountRules.h"
#include "entry/AmountText.h"
#include "entry/ContributionLines.h"
#include "entry/FundRules.h"
#include "entry/StoreLine.h"
#include "platform/core/AnsiText.h"
#include "platform/core/FileMessages.h"
#include "platform/core/FileSet.h"
#include "platform/core/NativePath.h"

#include <algorithm>
#include <string_view>

namespace {

std::string FundNamed(const std::string& storeLine)
{
    return Ansi("der Krankenkasse mit der laufenden Nummer ") + MessageValue(StoreRunningNumber(storeLine));
}

std::string NothingTransferred()
{
    return Ansi("\n\nEs wurden keine Vorträge an Kassiro übergeben.");
}

std::optional<std::string> AmountFault(const std::string& storeLine, std::string_view amount,
                                       const ContributionLine& line)
{
    // The same test that lets an amount leave its field: what the entry side
    // accepts, the transfer takes.
    if (IsAcceptedAmountFormat(amount))
        return std::nullopt;
    // The message is put together only for a fault: every transfer tests all
    // 17 amounts of every fund, and building the texts costs more than the test.
    const std::string where = " " + FundNamed(storeLine) + Ansi(" in der Zeile \"") + Ansi(line.LabelText) + "\"";
    if (!IsAmountText(amount))
        return Ansi("Der Wert \"") + MessageValue(std::string(amount)) + "\"" + where + Ansi(" ist kein gültiger Betrag.") + NothingTransferred() +
               Ansi(" Korrigieren Sie den Wert und speichern Sie die Werte der Krankenkasse erneut.");
    return Ansi("Der Betrag ") + MessageValue(std::string(amount)) + where + Ansi(" hat zu viele Stellen: möglich sind höchstens 9 Stellen vor und 2 nach dem Punkt.") +
           NothingTransferred() + Ansi(" Korrigieren Sie den Wert und speichern Sie die Werte der Krankenkasse erneut.");
}

std::string StoreAgain()
{
    return Ansi(" Wählen Sie die Krankenkasse aus und speichern Sie ihre Werte erneut.");
}

// A line of other than 20 fields, each ended by ";", has its values in other
// fields than the record takes them from, or values that no field holds.
std::optional<std::string> ShapeFault(const std::string& storeLine, const SepPositions& sepPos)
{
    // Put together only for a fault, as the amounts' messages are: every
    // transfer tests the shape of every stored line.
    const auto what = [&storeLine] { return Ansi("Die Zeile ") + FundNamed(storeLine) + " im Zwischenspeicher "; };
    if (storeLine.back() != ';')
        return what() + Ansi("endet nicht mit \";\".") + NothingTransferred() + StoreAgain();
    // The separators found are all there are up to their capacity, which
    // lies above the 20 of a sound line; only a fault needs them counted.
    static_assert(SepPositions::Capacity > StoreFieldCount);
    if (sepPos.Count != StoreFieldCount) {
        const auto fields = std::count(storeLine.begin(), storeLine.end(), ';');
        return what() + "hat " + std::to_string(fields) + " statt " + std::to_string(StoreFieldCount) + " Felder." +
               NothingTransferred() + StoreAgain();
    }
    return std::nullopt;
}

std::optional<std::string> StoreLineFault(const std::string& storeLine, const SepPositions& sepPos)
{
    if (auto fault = ShapeFault(storeLine, sepPos))
        return fault;
    const std::string_view fundNumber = StoreField(storeLine, sepPos, 1);
    if (fundNumber.size() != BetriebsnummerWidth)
        return Ansi("Die Betriebsnummer \"") + MessageValue(std::string(fundNumber)) + "\" " + FundNamed(storeLine) +
               Ansi(" im Zwischenspeicher ist nicht 8 Stellen lang.") + NothingTransferred() + StoreAgain();
    for (const ContributionLine& line : ContributionLines) {
        if (auto fault = AmountFault(storeLine, StoreField(storeLine, sepPos, line.StoreField), line))
            return fault;
    }
    return std::nullopt;
}

std::optional<std::string> RunningNumberFault(const std::string& storeLine, std::size_t index,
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
    const std::string fund = MessageValue(Part(fundListLine, listed.empty() ? 4 : 6, static_cast<int>(BetriebsnummerWidth)));
    return Ansi("Die laufende Nummer \"") + MessageValue(field) + Ansi("\" in Zeile ") + std::to_string(index + 1) +
           Ansi(" des Zwischenspeichers ist nicht die der Krankenkasse dieser Zeile (Betriebsnummer ") + fund + "), " +
           (listed.empty() ? Ansi("die keine laufende Nummer hat.")
                           : Ansi("die die laufende Nummer ") + MessageValue(listed) + " hat.") +
           NothingTransferred() +
           (listed.empty() ? Ansi(" Vergeben Sie der Krankenkasse in Stammdaten/Krankenkassendaten eine lfd. Nummer, "
                                  "wählen Sie sie aus und speichern Sie ihre Werte erneut.")
                           : StoreAgain());
}

// The fault of one stored line (index i of the store list), its separators found.
std::optional<std::string> LineFault(const TextLines& storeList, std::size_t i, const TextLines& fundList,
                                     const SepPositions& sepPos)
{
    if (i < fundList.size()) {
        if (auto fault = RunningNumberFault(storeList[i], i, fundList[i]))
            return fault;
    }
    return StoreLineFault(storeList[i], sepPos);
}

} // namespace

std::optional<std::string> FindTransferFault(const TextLines& storeList, const TextLines& fundList)
{
    for (std::size_t i = 0; i < storeList.size(); ++i) {
        if (!IsStoredLine(storeList[i]))
            continue;
        if (auto fault = LineFault(storeList, i, fundList, FindSeparators(storeList[i])))
            return fault;
    }
    return std::nullopt;
}

std::optional<std::string> FindTransferFault(const TextLines& storeList)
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

std::string NothingStoredMessage()
{
    return Ansi("Für keine Krankenkasse sind Werte zwischengespeichert. Die Dateien für Kassiro wurden leer "
                "geschrieben; es gibt nichts zu drucken.");
}

namespace {

// "A", "A und B", "A, B und C"
std::string NameList(const std::vector<std::string>& names, std::size_t from, std::size_t to)
{
    std::string list;
    for (std::size_t i = from; i < to; ++i)
        list += (i == from ? "" : i + 1 == to ? " und " : ", ") + MessageValue(names[i]);
    return list;
}

} // namespace

std::string ExportFilesNotWrittenMessage(const std::string& failingPath, WriteFault fault,
                                         const std::vector<std::string>& names, std::size_t replaced)
{
    const std::string message = FileWriteErrorMessage(failingPath, fault) + "\n\n";
    const bool oneLeft = names.size() - replaced == 1;
    const std::string notWritten = (oneLeft ? "Die Datei " : "Die Dateien ") + NameList(names, replaced, names.size()) +
                                   Ansi(" für Kassiro ") + (oneLeft ? "wurde" : "wurden") + " deshalb nicht geschrieben";
    if (replaced == 0)
        return message + notWritten + Ansi("; die bisherigen sind unverändert. Es wurden keine Vorträge an Kassiro "
                                           "übergeben.");
    return message + notWritten + ", " + NameList(names, 0, replaced) +
           Ansi(" schon. Die Dateien passen so nicht zusammen: Übergeben Sie die Vorträge erneut, sobald der Fehler "
                "behoben ist.");
}

namespace {

// The file of an earlier transfer that is still to be replaced: why it could
// not be, and that the transfer is not over until it is.
std::string EarlierTransferUnfinished(const std::string& dataDir, const std::string& fileName, WriteFault fault)
{
    return FileWriteErrorMessage(dataDir + fileName, fault) +
           Ansi("\n\nEine frühere Übergabe an Kassiro ist deshalb noch nicht abgeschlossen: ihre Datei ") +
           MessageName(ShownPath(fileName)) + " wurde noch nicht ersetzt.";
}

} // namespace

std::string UnfinishedExportSetNotice(const std::string& dataDir, const std::string& fileName, WriteFault fault)
{
    return EarlierTransferUnfinished(dataDir, fileName, fault) +
           Ansi(" Der nächste Start von Saldivo ersetzt sie und schließt die Übergabe ab.");
}

std::string EarlierExportSetUnfinishedMessage(const std::string& dataDir, const std::string& fileName,
                                              WriteFault fault)
{
    return EarlierTransferUnfinished(dataDir, fileName, fault) +
           Ansi(" Damit sich in den Dateien für Kassiro nicht zwei Übergaben mischen, wurden keine neuen geschrieben. "
                "Es wurden keine Vorträge an Kassiro übergeben.");
}

namespace {

// The folder or file at the record's name, what it is to the program, and
// what to do.
std::string RecordInTheWayText(const std::string& dataDir, SetRecordInTheWay inTheWay)
{
    const std::string path = MessageName(ShownPath(dataDir + SetRecordName));
    const std::string purpose =
        Ansi(" hat den Namen, unter dem Saldivo beim Übergeben an Kassiro festhält, welche Dateien es gerade ersetzt");
    if (inTheWay == SetRecordInTheWay::Folder)
        return "Der Ordner " + path + purpose + Ansi(". Entfernen Sie den Ordner oder benennen Sie ihn um");
    return "Die Datei " + path + purpose +
           Ansi(", stammt aber nicht von Saldivo und bleibt, wie sie ist. Entfernen Sie die Datei oder benennen Sie sie "
                "um");
}

} // namespace

std::string SetRecordInTheWayNotice(const std::string& dataDir, SetRecordInTheWay inTheWay)
{
    return RecordInTheWayText(dataDir, inTheWay) + Ansi(", bevor Sie die Vorträge an Kassiro übergeben.");
}

std::string SetRecordInTheWayMessage(const std::string& dataDir, SetRecordInTheWay inTheWay)
{
    return RecordInTheWayText(dataDir, inTheWay) +
           Ansi(" und übergeben Sie die Vorträge erneut. Es wurden keine Vorträge an Kassiro übergeben.");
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

std::optional<std::string> WriteExportFiles(const std::string& dataDir, const std::string& prevMonthYear,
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
