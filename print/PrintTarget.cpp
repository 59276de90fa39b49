#include "print/PrintTarget.h"

#include "platform/core/AnsiText.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/FileNames.h"
#include "platform/core/NativePath.h"
#include "platform/core/TextFile.h"
#include "print/PrintMessages.h"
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

// A folder is known by what it is (IsSameFile), not by how the path spells
// it: through a link, a bind mount, "sub/.." or, on Windows, another case
// or a short name, the data folder is the data folder. A name is compared as
// the system compares names when it opens one: on Windows "bnwzw.alt" is
// BNWZW.ALT. Both hold whether or not a file of that name exists yet.
bool InFolder(const FolderAndName& file, const std::string& folder)
{
    return IsSameFile(file.Folder, folder);
}

// The file the name reaches in its folder is the file `own` names.
bool SameName(const FolderAndName& file, const std::string& own)
{
    const FolderAndName other = SplitAtLastSeparator(own);
    return InFolder(file, other.Folder) &&
           SameFileName(StoredFileName(NativePathToQString(file.Name)), NativePathToQString(other.Name));
}

// The data folder, and what the program puts before a file's name in it:
// its files are dataDir + name, and dataDir need not end with a separator.
struct DataFolder {
    std::string Folder;
    QString Prefix;
};

DataFolder DataFolderOf(const std::string& dataDir)
{
    // The name of a file in it, cut off again after the split.
    const FolderAndName split = SplitAtLastSeparator(dataDir + "X");
    const std::string prefix = split.Name.substr(0, split.Name.size() - 1);
    return {split.Folder, NativePathToQString(prefix)};
}

// A name in the data folder that reaches one of the program's files there.
bool NamesAProgramFile(const QString& name, const DataFolder& data)
{
    const QString stored = StoredFileName(name);
    return SameFileName(stored.left(data.Prefix.size()), data.Prefix) && NamesProgramFile(stored.mid(data.Prefix.size()));
}

// The program's files now in the data folder, as paths.
std::vector<std::string> ProgramFilesIn(const DataFolder& data)
{
    const QDir dir(NativePathToQString(data.Folder));
    std::vector<std::string> files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (NamesAProgramFile(name, data))
            files.push_back(NativePath(dir.filePath(name)));
    }
    return files;
}

// The file a write to `written` reaches is the master data file or one of the
// program's files: by its folder and name, where it may not exist yet, and by
// what it is, where another name (a hard link) reaches it.
bool IsOwnFile(const std::string& written, const std::string& dataDir, const std::string& masterFile)
{
    const FolderAndName file = SplitAtLastSeparator(written);
    const DataFolder data = DataFolderOf(dataDir);
    if (SameName(file, masterFile) ||
        (InFolder(file, data.Folder) && NamesAProgramFile(NativePathToQString(file.Name), data)))
        return true;
    if (!PathExists(written))
        return false;
    const auto sameFile = [&written](const std::string& own) { return IsSameFile(written, own); };
    const std::vector<std::string> ownFiles = ProgramFilesIn(data);
    return sameFile(masterFile) || std::any_of(ownFiles.begin(), ownFiles.end(), sameFile);
}

} // namespace

std::optional<QString> PrintTargetRefusal(const std::string& pdfPath, const std::string& dataDir,
                                              const std::string& masterFile)
{
    // A link is judged by the file it leads to, and one that leads nowhere by
    // the file the job would create there.
    const std::string written = WrittenPath(pdfPath);
    const QFileInfo file(NativePathToQString(written));
    if (file.isDir())
        return PdfTargetRefusalMessage(pdfPath, PdfTargetFault::Folder);
    if (file.exists() && !file.isFile())
        return PdfTargetRefusalMessage(pdfPath, PdfTargetFault::NoRegularFile);
    if (IsOwnFile(written, dataDir, masterFile))
        return PdfTargetRefusalMessage(pdfPath, PdfTargetFault::ProgramFile);
    return std::nullopt;
}
