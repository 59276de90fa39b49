#include "print/PrintTarget.h"

#include "platform/core/AnsiText.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/FileNames.h"
#include "platform/core/NativePath.h"
#include "platform/core/TextFile.h"
#include "transfer/ProgramFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

std::string ProtocolPdfName(const std::string& prevPeriod)
{
    return "Vortraege-" + Part(prevPeriod, 1, 2) + "-" + Part(prevPeriod, 3, 4) + ".pdf";
}

namespace {

// The export files are written before anything is printed: a print run that
// fails says so, and what to do to get the protocol.
std::string ProtocolMissing(const std::string& remedy)
{
    return Ansi(" Die Dateien für Kassiro sind geschrieben, nur das Protokoll fehlt: ") + remedy +
           Ansi(" und übergeben Sie die Vorträge erneut, um es zu drucken.");
}

} // namespace

std::string IncompletePdfMessage(const std::string& path)
{
    return "Die PDF-Datei " + MessageName(ShownPath(path)) +
           Ansi(" konnte nicht vollständig geschrieben werden. Vermutlich ist der Datenträger voll.") +
           ProtocolMissing(Ansi("Schaffen Sie Platz oder wählen Sie einen anderen Speicherort"));
}

std::string NoPrinterMessage()
{
    return Ansi("Es ist kein Drucker eingerichtet.") +
           ProtocolMissing(Ansi("Richten Sie einen Drucker ein (auch ein PDF-Drucker genügt)"));
}

std::string PrintDialogFailedMessage()
{
    return Ansi("Der Druckdialog lässt sich nicht öffnen.") +
           ProtocolMissing(Ansi("Prüfen Sie den Standarddrucker in den Druckereinstellungen des Systems"));
}

namespace {

// Names are compared as the system compares them when it opens one: on
// Windows "bnwzw.alt" is the name BNWZW.ALT, whether or not the file exists.
// A folder is compared by the path the system resolves it to (empty when it
// does not exist), so that a link or "..\" on the way changes nothing.
bool InFolder(const QFileInfo& file, const QString& canonicalFolder)
{
    return !canonicalFolder.isEmpty() && SameFileName(file.absoluteDir().canonicalPath(), canonicalFolder);
}

bool SameFolder(const QFileInfo& file, const std::string& folder)
{
    return InFolder(file, QFileInfo(folder.empty() ? QStringLiteral(".") : NativePathToQString(folder)).canonicalFilePath());
}

// One name of the same folder, whether or not a file of that name exists yet.
bool SameName(const QFileInfo& file, const std::string& other)
{
    const QFileInfo otherFile(NativePathToQString(other));
    return InFolder(file, otherFile.absoluteDir().canonicalPath()) && SameFileName(file.fileName(), otherFile.fileName());
}

// A name that reaches one of the program's files. The program spells them all
// in capitals, so a name reaches one when its capitals are a program file's
// name and the system takes the name for that spelling.
bool NamesAProgramFile(const QString& name)
{
    const QString capitals = name.toUpper();
    return IsProgramFileName(NativePath(capitals)) && SameFileName(name, capitals);
}

// The program's files now in the data folder, as paths.
std::vector<std::string> ProgramFilesIn(const std::string& dataDir)
{
    const QDir dir(dataDir.empty() ? QStringLiteral(".") : NativePathToQString(dataDir));
    std::vector<std::string> files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (NamesAProgramFile(name))
            files.push_back(NativePath(dir.filePath(name)));
    }
    return files;
}

// The file a write to `written` reaches is the master data file or one of the
// program's files: by name, where it may not exist yet, and by what it is,
// where another name (a hard link) reaches it.
bool IsOwnFile(const std::string& written, const std::string& dataDir, const std::string& masterFile)
{
    const QFileInfo file(NativePathToQString(written));
    if (SameName(file, masterFile) || (SameFolder(file, dataDir) && NamesAProgramFile(file.fileName())))
        return true;
    if (!file.exists())
        return false;
    const auto sameFile = [&written](const std::string& own) { return IsSameFile(written, own); };
    const std::vector<std::string> ownFiles = ProgramFilesIn(dataDir);
    return sameFile(masterFile) || std::any_of(ownFiles.begin(), ownFiles.end(), sameFile);
}

} // namespace

std::optional<std::string> PrintTargetRefusal(const std::string& pdfPath, const std::string& dataDir,
                                              const std::string& masterFile)
{
    const std::string named =
        "Die Datei " + MessageName(ShownPath(pdfPath)) + Ansi(" kann das Protokoll nicht aufnehmen: ");
    // A link is judged by the file it leads to, and one that leads nowhere by
    // the file the job would create there.
    const std::string written = WrittenPath(pdfPath);
    const QFileInfo file(NativePathToQString(written));
    if (file.isDir())
        return named + Ansi("an ihrer Stelle steht ein Ordner.");
    if (file.exists() && !file.isFile())
        return named + Ansi("sie ist keine gewöhnliche Datei, sondern etwa eine Pipe oder ein Gerät.");
    if (IsOwnFile(written, dataDir, masterFile))
        return named + Ansi("sie gehört zu den Daten des Programms oder ist die Stammdatendatei und bleibt, wie sie ist.");
    return std::nullopt;
}
