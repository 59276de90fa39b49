// The transfer: the store file saved, 50 record pairs built and the three
// export files written, up to the print dialog, which is cancelled. The store
// file is written safely (a temporary file that replaces the old one once its
// bytes are on the disk); the three export files as a set: each to a
// temporary synced to the disk, then a record of the set written and synced
// and the folder synced, the three renames, the folder synced again and the
// record removed, so that a program ended between the renames leaves what the
// next start needs to finish them.
//
// Its floor does the same durable work by plain means, and nothing else: the
// same bytes into the same files, each through a temporary synced to the disk
// and renamed, and for the export files a record of the same size written,
// synced and removed and the folder synced at the same two points. What the
// floor's and the figure's system calls cost in the kernel (the syncs most of
// all) is alike, and callgrind does not count it: the instruction ratio is
// what the program adds.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/Window.h"
#include "platform/core/FileSetRecord.h"
#include "platform/core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QByteArray ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file to write: its path, the bytes, and the temporary it waits in.
struct FloorFile {
    QString Path;
    QString Temporary;
    QByteArray Bytes;
};

// Writes the bytes to a new file and puts them on the disk.
void WriteSynced(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0)
        throw std::runtime_error("cannot write the floor's " + path.toStdString());
}

void Rename(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw std::runtime_error("cannot rename the floor's " + from.toStdString());
}

void SyncFolder(const QByteArray& folder)
{
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || ::fsync(handle) != 0)
        throw std::runtime_error("cannot sync the floor's folder");
    ::close(handle);
}

// The floor's files, the bytes of the figure's, and the record of the set
// with the floor's names for the temporaries, as the program's record lists
// its own.
struct FloorWork {
    FloorFile Store;
    std::vector<FloorFile> Exports;
    QString Record;
    QByteArray RecordBytes;
    QByteArray Folder;
};

FloorWork PrepareFloor(const Company& company)
{
    const auto floorFile = [&company](const std::string& name) {
        const QString path = QString::fromStdString(company.File(name));
        // As long as the program's temporary names: the target, a mark and twelve characters.
        return FloorFile{path, path + QStringLiteral(".~floor-000000000000"), ReadBytes(company.File(name))};
    };
    FloorWork work;
    work.Store = floorFile(StoreFileName);
    work.RecordBytes = "Saldivo ersetzt diese Dateien als Satz:\r\n";
    for (const std::string& name : ExportFileNames) {
        work.Exports.push_back(floorFile(name));
        const FloorFile& file = work.Exports.back();
        work.RecordBytes += QByteArray::number(file.Bytes.size()) + ' ' +
                            QFile::encodeName(QFileInfo(file.Temporary).fileName()) + "\r\n";
    }
    work.RecordBytes += "Ende\r\n";
    work.Record = QString::fromStdString(company.File(SetRecordName));
    work.Folder = QFile::encodeName(QString::fromStdString(company.DataDir()));
    return work;
}

TimedRun WritingDurably(const FloorWork& work)
{
    return [&work] {
        return Timed([&work] {
            WriteSynced(work.Store.Temporary, work.Store.Bytes);
            Rename(work.Store.Temporary, work.Store.Path);
            for (const FloorFile& file : work.Exports)
                WriteSynced(file.Temporary, file.Bytes);
            WriteSynced(work.Record, work.RecordBytes);
            SyncFolder(work.Folder);
            for (const FloorFile& file : work.Exports)
                Rename(file.Temporary, file.Path);
            SyncFolder(work.Folder);
            if (!QFile::remove(work.Record))
                throw std::runtime_error("cannot remove the floor's record");
        });
    };
}

void BM_Transfer(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    CancelPrintDialog();
    const auto form = StartWindow(company.MasterFile());
    form->Button2Click(); // the files the floor writes again
    const FloorWork floor = PrepareFloor(company);
    if (floor.Exports.front().Bytes.count("\r\n") != FundCount) {
        Fail(state, "the transfer did not write 50 records");
        return;
    }

    try {
        MeasureAgainstFloors(state, "BM_Transfer", [&form] { return Timed([&form] { form->Button2Click(); }); },
                             {{"durable_ms", WritingDurably(floor)}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
}

} // namespace

BENCHMARK(BM_Transfer)->Apply(Settings);
