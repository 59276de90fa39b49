#include "transfer/TransferMessages.h"

#include "entry/AmountRules.h"
#include "entry/FundRules.h"
#include "entry/StoreLine.h"
#include "platform/core/AnsiText.h"
#include "platform/core/FileMessages.h"
#include "platform/core/NativePath.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString FundNamed(const std::string& storeLine)
{
    return u"der Krankenkasse mit der laufenden Nummer "_s + MessageValue(StoreRunningNumber(storeLine));
}

QString NothingTransferred()
{
    return u"\n\nEs wurden keine Vorträge an Kassiro übergeben."_s;
}

QString CorrectTheAmount()
{
    return u" Korrigieren Sie den Wert und speichern Sie die Werte der Krankenkasse erneut."_s;
}

QString StoreAgain()
{
    return u" Wählen Sie die Krankenkasse aus und speichern Sie ihre Werte erneut."_s;
}

QString InLine(const std::string& storeLine, const ContributionLine& line)
{
    return " " + FundNamed(storeLine) + u" in der Zeile \""_s + QString::fromUtf8(line.LabelText) + "\"";
}

QString StoredLineOf(const std::string& storeLine)
{
    return "Die Zeile " + FundNamed(storeLine) + " im Zwischenspeicher ";
}

} // namespace

QString NotAnAmountMessage(const std::string& storeLine, std::string_view amount, const ContributionLine& line)
{
    return "Der Wert \"" + MessageValue(amount) + "\"" + InLine(storeLine, line) + u" ist kein gültiger Betrag."_s +
           NothingTransferred() + CorrectTheAmount();
}

QString AmountTooLongMessage(const std::string& storeLine, std::string_view amount, const ContributionLine& line)
{
    return "Der Betrag " + MessageValue(amount) + InLine(storeLine, line) + u" hat zu viele Stellen: möglich sind "_s +
           u"höchstens %1 Stellen vor und 2 nach dem Punkt."_s.arg(MaxAmountIntegerDigits) +
           NothingTransferred() + CorrectTheAmount();
}

QString StoreLineUnendedMessage(const std::string& storeLine)
{
    return StoredLineOf(storeLine) + "endet nicht mit \";\"." + NothingTransferred() + StoreAgain();
}

QString StoreLineFieldCountMessage(const std::string& storeLine, long fields)
{
    return StoredLineOf(storeLine) + "hat " + QString::number(fields) + " statt " + QString::number(StoreFieldCount) +
           " Felder." + NothingTransferred() + StoreAgain();
}

QString StoredFundNumberMessage(const std::string& storeLine, std::string_view fundNumber)
{
    return "Die Betriebsnummer \"" + MessageValue(fundNumber) + "\" " + FundNamed(storeLine) +
           " im Zwischenspeicher ist nicht " + QString::number(BetriebsnummerWidth) + " Stellen lang." +
           NothingTransferred() + StoreAgain();
}

QString RunningNumberMismatchMessage(const std::string& field, std::size_t index, const std::string& fundNumber,
                                     const std::string& listed)
{
    return "Die laufende Nummer \"" + MessageValue(field) + "\" in Zeile " + QString::number(index + 1) +
           " des Zwischenspeichers ist nicht die der Krankenkasse dieser Zeile (Betriebsnummer " +
           MessageValue(fundNumber) + "), " +
           (listed.empty() ? u"die keine laufende Nummer hat."_s
                           : "die die laufende Nummer " + MessageValue(listed) + " hat.") +
           NothingTransferred() +
           (listed.empty() ? u" Vergeben Sie der Krankenkasse in Stammdaten/Krankenkassendaten eine lfd. Nummer, "
                             "wählen Sie sie aus und speichern Sie ihre Werte erneut."_s
                           : StoreAgain());
}

QString NothingStoredMessage()
{
    return u"Für keine Krankenkasse sind Werte zwischengespeichert. Die Dateien für Kassiro wurden leer "
           "geschrieben; es gibt nichts zu drucken."_s;
}

namespace {

// "A", "A und B", "A, B und C"
QString NameList(const std::vector<std::string>& names, std::size_t from, std::size_t to)
{
    QString list;
    for (std::size_t i = from; i < to; ++i)
        list += (i == from ? "" : i + 1 == to ? " und " : ", ") + MessageValue(names[i]);
    return list;
}

} // namespace

QString ExportFilesNotWrittenMessage(const std::string& failingPath, WriteFault fault,
                                     const std::vector<std::string>& names, std::size_t replaced)
{
    const QString message = FileWriteErrorMessage(failingPath, fault) + "\n\n";
    const bool oneLeft = names.size() - replaced == 1;
    const QString notWritten = (oneLeft ? "Die Datei " : "Die Dateien ") + NameList(names, replaced, names.size()) +
                               u" für Kassiro "_s + (oneLeft ? "wurde" : "wurden") + " deshalb nicht geschrieben";
    if (replaced == 0)
        return message + notWritten + u"; die bisherigen sind unverändert. Es wurden keine Vorträge an Kassiro "
                                      "übergeben."_s;
    return message + notWritten + ", " + NameList(names, 0, replaced) +
           u" schon. Die Dateien passen so nicht zusammen: Übergeben Sie die Vorträge erneut, sobald der Fehler "
           "behoben ist."_s;
}

namespace {

// The file of an earlier transfer that is still to be replaced: why it could
// not be, and that the transfer is not over until it is.
QString EarlierTransferUnfinished(const std::string& dataDir, const std::string& fileName, WriteFault fault)
{
    return FileWriteErrorMessage(dataDir + fileName, fault) +
           u"\n\nEine frühere Übergabe an Kassiro ist deshalb noch nicht abgeschlossen: ihre Datei "_s +
           MessageName(ShownPath(fileName)) + " wurde noch nicht ersetzt.";
}

} // namespace

QString UnfinishedExportSetNotice(const std::string& dataDir, const std::string& fileName, WriteFault fault)
{
    return EarlierTransferUnfinished(dataDir, fileName, fault) +
           u" Der nächste Start von Saldivo ersetzt sie und schließt die Übergabe ab."_s;
}

QString EarlierExportSetUnfinishedMessage(const std::string& dataDir, const std::string& fileName, WriteFault fault)
{
    return EarlierTransferUnfinished(dataDir, fileName, fault) +
           u" Damit sich in den Dateien für Kassiro nicht zwei Übergaben mischen, wurden keine neuen geschrieben. "
           "Es wurden keine Vorträge an Kassiro übergeben."_s;
}

namespace {

// The folder or file at the record's name, what it is to the program, and
// what to do.
QString RecordInTheWayText(const std::string& dataDir, SetRecordInTheWay inTheWay)
{
    const QString path = MessageName(ShownPath(dataDir + SetRecordName));
    const QString purpose =
        u" hat den Namen, unter dem Saldivo beim Übergeben an Kassiro festhält, welche Dateien es gerade ersetzt"_s;
    if (inTheWay == SetRecordInTheWay::Folder)
        return "Der Ordner " + path + purpose + ". Entfernen Sie den Ordner oder benennen Sie ihn um";
    return "Die Datei " + path + purpose +
           ", stammt aber nicht von Saldivo und bleibt, wie sie ist. Entfernen Sie die Datei oder benennen Sie sie um";
}

} // namespace

QString SetRecordInTheWayNotice(const std::string& dataDir, SetRecordInTheWay inTheWay)
{
    return RecordInTheWayText(dataDir, inTheWay) + u", bevor Sie die Vorträge an Kassiro übergeben."_s;
}

QString SetRecordInTheWayMessage(const std::string& dataDir, SetRecordInTheWay inTheWay)
{
    return RecordInTheWayText(dataDir, inTheWay) +
           u" und übergeben Sie die Vorträge erneut. Es wurden keine Vorträge an Kassiro übergeben."_s;
}
