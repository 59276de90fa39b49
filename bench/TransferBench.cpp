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

// The window on the company with a full store file, its print dialog cancelled.
std::unique_ptr<TForm1> WindowBeforeTransfer(const Company& company)
{
    company.WriteFullStoreFile();
    CancelPrintDialog();
    return StartWindow(company.MasterFile());
}

void BM_Transfer(benchmark::State& state)
{
    Company company;
    const auto form = WindowBeforeTransfer(company);
    for (auto _ : state) {
        const Stopwatch watch;
        form->Button2Click();
        state.SetIterationTime(watch.Seconds());
    }
    if (ReadBytes(company.File("BNW-212")).count("\r\n") != FundCount)
        state.SkipWithError("the transfer did not write 50 records");
}

void MeasureWritingOnce(benchmark::State& state, bool untilOnDisk)
{
    Company company;
    WindowBeforeTransfer(company)->Button2Click();
    FileBytes files;
    for (const std::string& name : kTransferFiles)
        files.emplace_back(company.File(name), ReadBytes(company.File(name)));

    for (auto _ : state) {
        const Stopwatch watch;
        for (const auto& [path, bytes] : files) {
            if (!WriteBytes(path, bytes, untilOnDisk))
                state.SkipWithError("cannot write the floor's files");
        }
        state.SetIterationTime(watch.Seconds());
    }
}

void BM_TransferFloor(benchmark::State& state)
{
    MeasureWritingOnce(state, false);
}

void BM_TransferSyncedFloor(benchmark::State& state)
{
    MeasureWritingOnce(state, true);
}

} // namespace

BENCHMARK(BM_Transfer)->Apply(Settings);
BENCHMARK(BM_TransferFloor)->Apply(Settings);
BENCHMARK(BM_TransferSyncedFloor)->Apply(Settings);
