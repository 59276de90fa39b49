#include "entry/EntryMessages.h"

#include "entry/Balance.h"
#include "entry/IntermediateStore.h"
#include "platform/core/AnsiText.h"
#include "platform/core/NativePath.h"

using namespace Qt::Literals::StringLiterals;

QString UnknownRunningNumberMessage(const std::string& typed)
{
    return "Die lfd. Nummer " + MessageValue(typed) + u" ist falsch, wird gelöscht."_s;
}

QString WrongLegalAreaMessage(const std::string& upperCaseText)
{
    return "Der Rechtskreis " + MessageValue(upperCaseText) + u" ist falsch, wird gelöscht."_s;
}

QString BalanceRefusalMessage(double difference, char decimalSeparator)
{
    return u"Der Wert bei \"Zu zahlender Betrag / Guthaben\"  muss gleich der Summe der restlichen Zeilen sein. "
           "Die Abweichung beträgt"_s +
           AnsiToQString(FloatToStr(difference, decimalSeparator)) + u", überprüfen Sie Ihre Eingaben."_s;
}

QString UnsavedStoreQuestion()
{
    return u"Die Eingabewerte im Zwischenspeicher sind noch nicht gesichert.\n\n"
           "Sollen sie vor dem Beenden in der Datei "_s +
           QString::fromLatin1(StoreFileName) + u" gesichert werden? Bei \"Nein\" gehen sie verloren."_s;
}

QString StoreFileNulMessage(const std::string& path)
{
    return "Die Datei " + MessageName(ShownPath(path)) +
           u" kann nicht gelesen werden: sie enthält ein Nullzeichen, hinter dem noch Werte stehen.\n\n"
           "Die Datei bleibt unverändert. Entfernen Sie das Nullzeichen oder stellen Sie die Datei aus "
           "einer Sicherung wieder her."_s;
}

namespace {

// Zeile 3, lfd. Nummer "99": "99;12345678;...": the running number and the
// first characters quoted, so that a leading blank shows.
QString DroppedLineText(const DroppedStoreLine& line)
{
    QString text = "Zeile " + QString::number(line.LineNumber) + ", lfd. Nummer \"" +
                   MessageValue(StoreRunningNumber(line.Head)) + "\"";
    if (line.ReplacedBy != 0)
        text += ", ersetzt durch Zeile " + QString::number(line.ReplacedBy);
    if (line.TooLong != 0)
        text += ", zu lang (" + QString::number(line.TooLong) + " Zeichen), ihr Anfang";
    return text + ": \"" + MessageValue(line.Head) + "\"" + (line.Longer ? "..." : "");
}

// Only where such a line is there: the notice names the lines at their start.
QString TooLongReason()
{
    return u", oder sie ist länger als "_s + QString::number(StoreLineMaxLength) +
           u" Zeichen und damit beschädigt: so lange Zeilen schreibt das Programm nicht"_s;
}

} // namespace

QString DroppedLinesNotice(const std::string& path, const std::string& oldPath, const PlacedStoreFile& placed)
{
    QString text = "Die Datei " + MessageName(ShownPath(path)) +
                   u" enthält Zeilen, die nicht in den Zwischenspeicher übernommen werden: ihre lfd. Nummer "
                   "gehört zu keiner Krankenkasse der Liste, oder eine spätere Zeile derselben Krankenkasse "
                   "ersetzt sie"_s +
                   (placed.TooLongCount == 0 ? QString() : TooLongReason()) + ".\n";
    for (const DroppedStoreLine& line : placed.Dropped)
        text += "\n" + DroppedLineText(line);
    if (const long more = placed.DroppedCount - static_cast<long>(placed.Dropped.size()); more > 0)
        text += "\nund " + QString::number(more) + (more == 1 ? " weitere Zeile" : " weitere Zeilen");
    return text + u"\n\nDamit nichts verloren geht, wird die Datei beim nächsten Sichern so, wie sie jetzt ist, in "_s +
           MessageName(ShownPath(oldPath)) +
           u" aufbewahrt: angefügt an das, was dort schon steht, unter einer Zeile mit Datum und Uhrzeit dieses "
           "Starts."_s;
}

QString StoreFileUnchanged(const std::string& path)
{
    return " Die Datei " + MessageName(ShownPath(path)) +
           u" bleibt deshalb unverändert, damit keine ihrer Zeilen verloren geht."_s;
}
