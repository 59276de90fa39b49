// The transfer: the store file saved, 50 record pairs built and the three
// export files written, each file safely (a temporary file that replaces the
// old one once its bytes are on the disk), up to the print dialog, which is
// cancelled. Its floor writes the same bytes to the same four files once,
// straight into each file; a second floor does the same and waits until each
// file's bytes are on the disk, as a safe write must.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/Window.h"

#include <QFile>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The four files a transfer writes for a company of billing month 03/2012.
const std::vector<std::string> kTransferFiles = {"BNWZW.TMP", "BNW-212", "BNS-212", "BNV-212"};

using FileBytes = std::vector<std::pair<std::string, QByteArray>>;

QByteArray ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const std::string& path, const QByteArray& bytes, bool untilOnDisk)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return !untilOnDisk || ::fdatasync(file.handle()) == 0;
}

TimedRun WritingOnce(const FileBytes& files, bool untilOnDisk)
{
    return [&files, untilOnDisk] {
        return Timed([&] {
            for (const auto& [path, bytes] : files) {
                if (!WriteBytes(path, bytes, untilOnDisk))
                    throw std::runtime_error("cannot write the floor's files");
            }
        });
    };
}

void BM_Transfer(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    CancelPrintDialog();
    const auto form = StartWindow(company.MasterFile());
    form->Button2Click(); // the files the floors write again
    FileBytes files;
    for (const std::string& name : kTransferFiles)
        files.emplace_back(company.File(name), ReadBytes(company.File(name)));
    if (files[1].second.count("\r\n") != FundCount) {
        state.SkipWithError("the transfer did not write 50 records");
        return;
    }

    try {
        MeasureAgainstFloors(state, [&form] { return Timed([&form] { form->Button2Click(); }); },
                             {{"floor_ms", WritingOnce(files, false)}, {"synced_ms", WritingOnce(files, true)}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BM_Transfer)->Apply(Settings);
