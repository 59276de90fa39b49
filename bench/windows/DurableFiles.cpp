#include "bench/windows/DurableFiles.h"

#include <QDir>
#include <QFile>

#include <utility>

#include <io.h>
#include <qt_windows.h>

namespace {

bool WriteSynced(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush() &&
           FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))) != 0;
}

bool Rename(const QString& from, const QString& to)
{
    return MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

} // namespace

DurableFiles::DurableFiles(const QString& folder, const QStringList& names)
    : folder_(folder), names_(names)
{
}

bool DurableFiles::ReadOnce()
{
    if (!files_.empty())
        return true;
    std::vector<File> files;
    recordBytes_ = "Saldivo ersetzt diese Dateien als Satz:\r\n";
    for (const QString& name : names_) {
        // As long as the program's temporary names: the target, a mark and twelve characters.
        const QString temporary = name + QStringLiteral(".~floor-000000000000");
        File file{QDir(folder_).filePath(name), QDir(folder_).filePath(temporary), {}};
        QFile existing(file.Path);
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        file.Bytes = existing.readAll();
        if (!files.empty())
            recordBytes_ += QByteArray::number(file.Bytes.size()) + ' ' + QFile::encodeName(temporary) + "\r\n";
        files.push_back(file);
    }
    recordBytes_ += "Ende\r\n";
    // A name of its own: a record of the program's name left behind would be
    // a set the program finishes at its next transfer.
    record_ = QDir(folder_).filePath(QStringLiteral("~floor-satz"));
    files_ = std::move(files);
    return !files_.empty();
}

bool DurableFiles::Write()
{
    if (!ReadOnce())
        return false;
    const File& store = files_.front();
    if (!WriteSynced(store.Temporary, store.Bytes) || !Rename(store.Temporary, store.Path))
        return false;
    for (std::size_t i = 1; i < files_.size(); ++i) {
        if (!WriteSynced(files_[i].Temporary, files_[i].Bytes))
            return false;
    }
    if (!WriteSynced(record_, recordBytes_))
        return false;
    for (std::size_t i = 1; i < files_.size(); ++i) {
        if (!Rename(files_[i].Temporary, files_[i].Path))
            return false;
    }
    return QFile::remove(record_);
}
