#include "print/CoverSheet.h"

#include "platform/core/AnsiText.h"

#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

void PrintCoverSheet(PrinterCanvas& canvas, std::string record, const PageValues& values)
{
    const PageFrame frame = MeasurePageFrame(canvas);
    PrintPageHeader(canvas, frame, record, values);

    const QString month = AnsiToQString(BillingMonthText(values.BillingMonth));
    // The texts stand as the page was set: hyphenations at the line ends and
    // the trailing blanks of some lines are part of them.
    const std::vector<std::pair<int, QString>> lines = {
        {5, SystemStartLine(values.BillingMonth)},
        {8, u"Begleitblatt zur Erfassung der Vorträge"_s},
        {11, u"Die Schätzung der Beiträge für den Monat "_s + month + " erfolgt mit"},
        {12, u"Kassiro. Auch wenn mit dem alten Programm bereits eine Schät-"_s},
        {13, u"zung für den Monat "_s + month + " gesendet wurde, wird Kassiro eine"},
        {14, u"eigene Schätzung erzeugen. Da es kaum möglich ist, die identische"_s},
        {15, u"Schätzung wie das Vorprogramm zu erhalten, sollten Sie in diesem "_s},
        {16, u"Fall die Krankenkassen informieren, dass die 2. Schätzung die rich-"_s},
        {17, u"tigen Werte enthält."_s},
        {19, u"Da für die Schätzung in der Regel keine Vormonatswerte im Programm"_s},
        {20, u"bekannt sind, empfiehlt sich im ersten Monat mit Kassiro die"_s},
        {21, u"Schätzungsmethode auf Basis eines vorgegebenen Bruttos."_s},
        {23, u"Gehen Sie folgendermaßen vor:"_s},
        {25, u"- In >Konfiguration ändern< tragen Sie im Feld"_s},
        {26, u"  >Beitragsschätung in %< eine 1 für Schätzung auf Basis Vormonat"_s},
        {27, u"  ein. Dieser Eintrag gilt dann für die Folgemonate."_s},
        {29, u"- In der >Stammdatenverwaltung / Krankenkassendaten< hinterlegen Sie"_s},
        {30, u"  bei jeder Krankenkasse einmalig im Feld >Beitragsschätzung in %< "_s},
        {31, u"  das voraussichtliche ungefähre Brutto aller in dieser Krankenkasse"_s},
        {32, u"  versicherten Mitarbeiter mit einem B dahinter (z.B. 6000B)."_s},
        {34, u"Kassiro schätzt dann die Beitragsnachweise im ersten Monat auf "_s},
        {35, u"Basis der hinterlegten Bruttobeträge. In den Folgemonaten werden "_s},
        {36, u"die voraussichtlichen Beitragsnachweise auf Basis des jeweiligen "_s},
        {37, u"Vormonats vom Programm ermittelt. Nur im Ausnahmefall muss dann "_s},
        {38, u"noch in die Schätzung manuell eingegriffen werden."_s},
        {40, u"Ausführliche Hinweise finden Sie direkt im Programm unter Häufige"_s},
        {41, u"Fragen und dort im ersten Bild bzw. unter Index / Schätzung."_s},
    };
    for (const auto& [line, text] : lines)
        canvas.TextOut(frame.X(LeftMarginColumn), frame.Y(line), text);
}
