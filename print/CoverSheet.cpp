#include "print/CoverSheet.h"

#include "platform/core/AnsiText.h"

#include <utility>
#include <vector>

void PrintCoverSheet(PrinterCanvas& canvas, std::string record, const PageValues& values)
{
    const PageFrame frame = MeasurePageFrame(canvas);
    PrintPageHeader(canvas, frame, record, values);

    const std::string month = BillingMonthText(values.BillingMonth);
    // The texts stand as the page was set: hyphenations at the line ends and
    // the trailing blanks of some lines are part of them.
    const std::vector<std::pair<int, std::string>> lines = {
        {5, SystemStartLine(values.BillingMonth)},
        {8, Ansi("Begleitblatt zur Erfassung der Vorträge")},
        {11, Ansi("Die Schätzung der Beiträge für den Monat ") + month + " erfolgt mit"},
        {12, Ansi("Kassiro. Auch wenn mit dem alten Programm bereits eine Schät-")},
        {13, Ansi("zung für den Monat ") + month + " gesendet wurde, wird Kassiro eine"},
        {14, Ansi("eigene Schätzung erzeugen. Da es kaum möglich ist, die identische")},
        {15, Ansi("Schätzung wie das Vorprogramm zu erhalten, sollten Sie in diesem ")},
        {16, Ansi("Fall die Krankenkassen informieren, dass die 2. Schätzung die rich-")},
        {17, Ansi("tigen Werte enthält.")},
        {19, Ansi("Da für die Schätzung in der Regel keine Vormonatswerte im Programm")},
        {20, Ansi("bekannt sind, empfiehlt sich im ersten Monat mit Kassiro die")},
        {21, Ansi("Schätzungsmethode auf Basis eines vorgegebenen Bruttos.")},
        {23, Ansi("Gehen Sie folgendermaßen vor:")},
        {25, Ansi("- In >Konfiguration ändern< tragen Sie im Feld")},
        {26, Ansi("  >Beitragsschätung in %< eine 1 für Schätzung auf Basis Vormonat")},
        {27, Ansi("  ein. Dieser Eintrag gilt dann für die Folgemonate.")},
        {29, Ansi("- In der >Stammdatenverwaltung / Krankenkassendaten< hinterlegen Sie")},
        {30, Ansi("  bei jeder Krankenkasse einmalig im Feld >Beitragsschätzung in %< ")},
        {31, Ansi("  das voraussichtliche ungefähre Brutto aller in dieser Krankenkasse")},
        {32, Ansi("  versicherten Mitarbeiter mit einem B dahinter (z.B. 6000B).")},
        {34, Ansi("Kassiro schätzt dann die Beitragsnachweise im ersten Monat auf ")},
        {35, Ansi("Basis der hinterlegten Bruttobeträge. In den Folgemonaten werden ")},
        {36, Ansi("die voraussichtlichen Beitragsnachweise auf Basis des jeweiligen ")},
        {37, Ansi("Vormonats vom Programm ermittelt. Nur im Ausnahmefall muss dann ")},
        {38, Ansi("noch in die Schätzung manuell eingegriffen werden.")},
        {40, Ansi("Ausführliche Hinweise finden Sie direkt im Programm unter Häufige")},
        {41, Ansi("Fragen und dort im ersten Bild bzw. unter Index / Schätzung.")},
    };
    for (const auto& [line, text] : lines)
        canvas.TextOut(frame.X(LeftMarginColumn), frame.Y(line), text);
}
