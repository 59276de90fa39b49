#include "platform/core/FileMessages.h"

#include "platform/core/AnsiText.h"
#include "platform/core/NativePath.h"

using namespace Qt::Literals::StringLiterals;

QString FileReadErrorMessage(const std::string& path)
{
    return "Die Datei " + MessageName(ShownPath(path)) + " kann nicht gelesen werden.";
}

namespace {

QString ShorterPathAdvice()
{
    return u"Legen Sie die Daten in einem Ordner mit kürzerem Pfad ab (etwa mit kürzeren Ordnernamen) und "
            "versuchen Sie es erneut."_s;
}

} // namespace

QString PathTooLongAdvice(const std::string& path)
{
    return "Der Pfad " + MessageName(ShownPath(path)) + u" ist für das System zu lang. "_s + ShorterPathAdvice();
}

QString WriteFaultAdvice(WriteFault reason)
{
    switch (reason) {
    case WriteFault::None:
        return {};
    case WriteFault::DiskFull:
        return u"Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut."_s;
    case WriteFault::NoPermission:
        return u"Ihnen fehlt das Recht, in diesen Ordner zu schreiben. Lassen Sie sich das Schreibrecht für den "
                "Ordner geben und versuchen Sie es erneut."_s;
    case WriteFault::ReadOnlyFile:
        return u"Die Datei ist schreibgeschützt: Ihnen fehlt das Recht, sie zu ändern. Heben Sie den Schreibschutz "
                "der Datei auf oder lassen Sie sich das Schreibrecht für die Datei geben und versuchen Sie es erneut."_s;
    case WriteFault::FolderInTheWay:
        return u"An ihrer Stelle steht ein Ordner mit demselben Namen. Benennen Sie den Ordner um oder "
                "verschieben Sie ihn und versuchen Sie es erneut."_s;
    case WriteFault::ReadOnlyFileSystem:
        return u"Der Datenträger ist schreibgeschützt. Heben Sie den Schreibschutz auf und versuchen Sie es "
                "erneut."_s;
    case WriteFault::HeldByAnotherProgram:
        return u"Ein anderes Programm hat sie geöffnet. Schließen Sie die Datei dort und versuchen Sie es "
                "erneut."_s;
    case WriteFault::PathTooLong:
        return u"Der Pfad des Ordners ist für das System zu lang. "_s + ShorterPathAdvice();
    case WriteFault::Other:
        break;
    }
    return u"Prüfen Sie, ob der Ordner vorhanden und erreichbar ist (etwa das Netzlaufwerk verbunden), und "
            "versuchen Sie es erneut."_s;
}

QString FileWriteErrorMessage(const std::string& path, WriteFault reason)
{
    const QString advice = WriteFaultAdvice(reason);
    return "Die Datei " + MessageName(ShownPath(path)) + " kann nicht geschrieben werden." +
           (advice.isEmpty() ? QString() : " " + advice);
}
