#include "print/PrintMessages.h"

#include "platform/core/AnsiText.h"
#include "platform/core/NativePath.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The export files are written before anything is printed: a print run that
// fails says so, and what to do to get the protocol.
QString ProtocolMissing(const QString& remedy)
{
    return u" Die Dateien für Kassiro sind geschrieben, nur das Protokoll fehlt: "_s + remedy +
           u" und übergeben Sie die Vorträge erneut, um es zu drucken."_s;
}

} // namespace

QString IncompletePdfMessage(const std::string& path)
{
    return "Die PDF-Datei " + MessageName(ShownPath(path)) +
           u" konnte nicht vollständig geschrieben werden. Vermutlich ist der Datenträger voll."_s +
           ProtocolMissing(u"Schaffen Sie Platz oder wählen Sie einen anderen Speicherort"_s);
}

QString NoPrinterMessage()
{
    return u"Es ist kein Drucker eingerichtet."_s +
           ProtocolMissing(u"Richten Sie einen Drucker ein (auch ein PDF-Drucker genügt)"_s);
}

QString PrintDialogFailedMessage()
{
    return u"Der Druckdialog lässt sich nicht öffnen."_s +
           ProtocolMissing(u"Prüfen Sie den Standarddrucker in den Druckereinstellungen des Systems"_s);
}

QString PdfTargetRefusalMessage(const std::string& pdfPath, PdfTargetFault fault)
{
    const QString named = "Die Datei " + MessageName(ShownPath(pdfPath)) + " kann das Protokoll nicht aufnehmen: ";
    switch (fault) {
    case PdfTargetFault::Folder:
        return named + "an ihrer Stelle steht ein Ordner.";
    case PdfTargetFault::NoRegularFile:
        return named + u"sie ist keine gewöhnliche Datei, sondern etwa eine Pipe oder ein Gerät."_s;
    case PdfTargetFault::ProgramFile:
        break;
    }
    return named + u"sie gehört zu den Daten des Programms oder ist die Stammdatendatei und bleibt, wie sie ist."_s;
}

QString ChooseAnotherPdfName()
{
    return u"\n\nWählen Sie für das Protokoll einen anderen Dateinamen."_s;
}

QString PdfRefusedAfterDialog()
{
    return u"\n\nDas Protokoll wurde nicht gedruckt; die Dateien für Kassiro sind geschrieben. Übergeben Sie die "
           "Vorträge erneut und wählen Sie für das Protokoll einen anderen Dateinamen."_s;
}
