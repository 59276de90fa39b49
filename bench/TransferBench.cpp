// The transfer: the store file saved, 50 record pairs built and the three
// export files written, each file safely (a temporary file that replaces the
// old one once its bytes are on the disk), up to the print dialog, which is
// cancelled. Its floor writes the same bytes to the same four files through
// QSaveFile, the same safe way, and does nothing else.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/Window.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>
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

bool WriteSafely(const std::string& path, const QByteArray& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

TimedRun WritingSafely(const FileBytes& files)
{
    return [&files] {
        return Timed([&] {
            for (const auto& [path, bytes] : files) {
                if (!WriteSafely(path, bytes))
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
        MeasureAgainstFloors(state, "BM_Transfer", [&form] { return Timed([&form] { form->Button2Click(); }); },
                             {{"savefile_ms", WritingSafely(files)}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BM_Transfer)->Apply(Settings);
