#include "platform/core/FileMessages.h"

#include "platform/core/AnsiText.h"
#include "platform/core/NativePath.h"

std::string FileReadErrorMessage(const std::string& path)
{
    return "Die Datei " + MessageName(ShownPath(path)) + " kann nicht gelesen werden.";
}

namespace {

std::string ShorterPathAdvice()
{
    return Ansi("Legen Sie die Daten in einem Ordner mit kürzerem Pfad ab (etwa mit kürzeren Ordnernamen) und "
                "versuchen Sie es erneut.");
}

} // namespace

std::string PathTooLongAdvice(const std::string& path)
{
    return "Der Pfad " + MessageName(ShownPath(path)) + Ansi(" ist für das System zu lang. ") + ShorterPathAdvice();
}

std::string WriteFaultAdvice(WriteFault reason)
{
    switch (reason) {
    case WriteFault::None:
        return {};
    case WriteFault::DiskFull:
        return Ansi("Der Datenträger ist voll. Schaffen Sie dort Platz und versuchen Sie es erneut.");
    case WriteFault::NoPermission:
        return Ansi("Ihnen fehlt das Recht, in diesen Ordner zu schreiben. Lassen Sie sich das Schreibrecht für den "
                    "Ordner geben und versuchen Sie es erneut.");
    case WriteFault::ReadOnlyFile:
        return Ansi("Die Datei ist schreibgeschützt: Ihnen fehlt das Recht, sie zu ändern. Heben Sie den Schreibschutz "
                    "der Datei auf oder lassen Sie sich das Schreibrecht für die Datei geben und versuchen Sie es erneut.");
    case WriteFault::FolderInTheWay:
        return Ansi("An ihrer Stelle steht ein Ordner mit demselben Namen. Benennen Sie den Ordner um oder "
                    "verschieben Sie ihn und versuchen Sie es erneut.");
    case WriteFault::ReadOnlyFileSystem:
        return Ansi("Der Datenträger ist schreibgeschützt. Heben Sie den Schreibschutz auf und versuchen Sie es "
                    "erneut.");
    case WriteFault::HeldByAnotherProgram:
        return Ansi("Ein anderes Programm hat sie geöffnet. Schließen Sie die Datei dort und versuchen Sie es "
                    "erneut.");
    case WriteFault::PathTooLong:
        return Ansi("Der Pfad des Ordners ist für das System zu lang. ") + ShorterPathAdvice();
    case WriteFault::Other:
        break;
    }
    return Ansi("Prüfen Sie, ob der Ordner vorhanden und erreichbar ist (etwa das Netzlaufwerk verbunden), und "
                "versuchen Sie es erneut.");
}

std::string FileWriteErrorMessage(const std::string& path, WriteFault reason)
{
    const std::string advice = WriteFaultAdvice(reason);
    return "Die Datei " + MessageName(ShownPath(path)) + " kann nicht geschrieben werden." +
           (advice.empty() ? "" : " " + advice);
}
