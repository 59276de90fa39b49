#include "app/StartupMessages.h"

#include "platform/core/AnsiText.h"
#include "platform/core/FileMessages.h"
#include "platform/core/NativePath.h"
#include "transfer/ProgramFiles.h"

using namespace Qt::Literals::StringLiterals;

QString LaunchRefusal()
{
    return u"Unzulässiger Aufruf! Das Programm ist nur direkt aus Kassiro heraus aufrufbar."_s;
}

QString MissingMasterFileRefusal(const std::string& masterFile)
{
    return u"Unzulässiger Aufruf! Die Datei mit den Stammdaten "_s + MessageName(ShownPath(masterFile)) +
           " ist nicht vorhanden.";
}

QString DamagedMasterFileRefusal(const std::string& masterFile)
{
    return u"Unzulässiger Aufruf! Die Datei "_s + MessageName(ShownPath(masterFile)) +
           u" ist eventuell beschädigt."_s;
}

QString CompanyNumberIncomplete()
{
    return u"Die Betriebsnr. der Firma in Stammdaten/Firmendaten fehlt oder ist unvollständig!\n\n"
           "Tragen Sie diese erst korrekt ein."_s;
}

QString FundNumberIncomplete(const std::string& shortName)
{
    return "Die Betriebsnr. der Krankenkasse " + MessageValue(shortName) +
           u" in Stammdaten/Krankenkassendaten fehlt oder ist unvollständig!\n\nTragen Sie diese erst korrekt ein."_s;
}

QString DuplicateRunningNumberNotice(const std::string& runningNumber, const std::vector<std::string>& unreachable)
{
    QString names;
    for (const std::string& shortName : unreachable)
        names += (names.isEmpty() ? "" : ", ") + MessageValue(shortName);
    const bool one = unreachable.size() == 1;
    return "Die lfd. Nummer " + MessageValue(runningNumber) + " ist mehrfach vergeben. " +
           (one ? "Die Krankenkasse " + names + " kann deshalb nicht ausgewählt werden"
                : "Die Krankenkassen " + names + u" können deshalb nicht ausgewählt werden"_s) +
           u", und ihre Werte werden nicht an Kassiro übergeben.\n\n"
           "Vergeben Sie in Stammdaten/Krankenkassendaten jeder Krankenkasse eine eigene lfd. Nummer."_s;
}

namespace {

// The lock file as the messages name it, alone and with its folder.
QString LockName()
{
    return QString::fromLatin1(LockFileName);
}

QString LockPath(const std::string& dataDir)
{
    return MessageName(ShownPath(dataDir + LockFileName));
}

QString CannotOpenFolder(const std::string& dataDir)
{
    return u"Das Programm kann für den Ordner "_s + MessageName(ShownPath(dataDir)) + u" nicht geöffnet werden: "_s;
}

} // namespace

QString SecondCopyRefusal(const std::string& dataDir)
{
    return u"Das Programm ist für den Ordner "_s + MessageName(ShownPath(dataDir)) +
           u" bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, oder beenden Sie es, "
           "bevor Sie das Programm erneut aufrufen. Nur wenn sicher ist, dass kein Programm mehr mit dem Ordner "
           "arbeitet, löschen Sie die Sperrdatei "_s +
           LockPath(dataDir) + " und rufen Sie das Programm erneut auf.";
}

QString HeldElsewhereRefusal(const std::string& dataDir, const std::string& computer, const std::string& user)
{
    const QString where =
        computer.empty() ? u"auf einem unbekannten Computer"_s : "auf dem Computer " + MessageValue(computer);
    const QString who = user.empty() ? u"von einem unbekannten Benutzer"_s : "vom Benutzer " + MessageValue(user);
    return u"Das Programm ist für den Ordner "_s + MessageName(ShownPath(dataDir)) + " bereits geöffnet, " + where +
           " " + who + ". Das zeigt die Sperrdatei " + LockPath(dataDir) +
           u".\n\nBeenden Sie das Programm dort, bevor Sie es hier aufrufen. Nur wenn sicher ist, dass dort kein "
           "Programm mehr läuft (etwa nach einem Absturz des Computers), löschen Sie die Datei "_s +
           LockName() + " und rufen Sie das Programm erneut auf.";
}

QString UnlockableFolderRefusal(const std::string& dataDir, WriteFault fault)
{
    return CannotOpenFolder(dataDir) + "Es kann dort seine Sperrdatei " + LockName() +
           u" nicht anlegen, die verhindert, dass ein zweites Programm im selben Ordner Ihre Eingaben "
           "überschreibt. "_s +
           (fault == WriteFault::PathTooLong ? PathTooLongAdvice(dataDir + LockFileName) : WriteFaultAdvice(fault));
}

QString LockNotAFileRefusal(const std::string& dataDir, LockEntry entry)
{
    QString what;
    QString release;
    switch (entry) {
    case LockEntry::Folder:
        what = u"ein Ordner"_s;
        release = "Benennen Sie den Ordner " + LockName() + " um oder verschieben Sie ihn";
        break;
    case LockEntry::Link:
        what = u"eine Verknüpfung (ein symbolischer Link)"_s;
        release = u"Entfernen Sie die Verknüpfung "_s + LockName();
        break;
    default:
        what = u"eine Sonderdatei (etwa eine Pipe)"_s;
        release = "Entfernen Sie die Sonderdatei " + LockName();
        break;
    }
    return CannotOpenFolder(dataDir) + "An der Stelle seiner Sperrdatei " + LockPath(dataDir) + " steht " + what +
           ", keine Datei.\n\n" + release + " und rufen Sie das Programm erneut auf.";
}

QString UnreadableLockRefusal(const std::string& dataDir, bool noPermission, const std::string& user)
{
    const QString owner = user.empty() ? u"einem unbekannten Benutzer"_s : "dem Benutzer " + MessageValue(user);
    return CannotOpenFolder(dataDir) + "Seine Sperrdatei " + LockPath(dataDir) + " kann nicht gelesen werden" +
           (noPermission ? ", denn Ihnen fehlt das Recht dazu" : "") + u". Sie gehört "_s + owner +
           u". Ob noch ein Programm mit dem Ordner arbeitet, ist so nicht zu erkennen.\n\nNur wenn sicher ist, dass "
           "kein Programm mehr mit dem Ordner arbeitet, löschen Sie die Datei "_s +
           LockName() + " und rufen Sie das Programm erneut auf.";
}
