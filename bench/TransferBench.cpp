// The transfer: the store file saved, the stored lines checked, 50 record
// pairs built and the three export files written, up to the print run (which
// the print dialog's figure measures from its start). The store file is
// written safely (a temporary file that replaces the old one once its bytes
// are on the disk); the three export files as a set: each to a temporary
// synced to the disk, then a record of the set written and synced and the
// folder synced, the three renames, the folder synced again and the record
// removed, so that a program ended between the renames leaves what the next
// start needs to finish them.
//
// Its floor does the same work by plain means, and nothing else: the store
// lines joined into one buffer, every stored line checked as the transfer
// checks it (its running number that of its fund, 20 fields each ended by
// ";", a Betriebsnummer of 8 characters, 17 amounts that fit their fields),
// the same records built into one reserved buffer per file from a record laid
// out once for the company, and the same bytes into the same files, each
// through a temporary synced to the disk and renamed, and for the export
// files a record of the same size written, synced and removed and the folder
// synced at the same two points. What the floor's and the figure's system
// calls cost in the kernel (the syncs most of all) is alike, and callgrind
// does not count it: the instruction ratio is what the program adds to the
// work itself.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/Window.h"
#include "platform/core/FileSetRecord.h"
#include "platform/core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

QByteArray ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

// What the floor is given, as the program has it in memory: the store
// list, the fund list's running numbers, and the company's values.
struct FloorInput {
    std::vector<std::string> StoreLines;
    std::vector<std::string> FundNumbers; // characters 1-2 of each fund list line
    std::string CompanyNumber;
    std::string BillingYear; // YY
    std::string PrevPeriod;  // MM20YY
    std::string CompanyName;
};

// Where each of the 26 amount slots of the long layout takes its amount: the
// store field, 0 for a slot that stays zero; the EP amount from field 14.
constexpr std::array<int, 26> kSlotFields = {2, 3, 4, 11, 6, 0, 9, 7, 19, 10, 12, 13, 5,
                                              8, 0, 0, 15, 16, 0, 0, 0, 0, 17, 2, 3, 15};
constexpr int kEpField = 14;
constexpr std::size_t kRecordLength = 702;
constexpr std::size_t kFirstSlot = 162, kEpAt = 671;

// The record of the long layout with everything the company's records share,
// every amount zero and the fund's fields blank.
std::string LongRecordOfCompany(const FloorInput& in)
{
    std::string record(kRecordLength, ' ');
    const auto put = [&record](std::size_t first, std::string_view text) {
        record.replace(first - 1, text.size(), text);
    };
    put(4, in.CompanyNumber);
    put(12, "        20");
    put(22, in.BillingYear);
    put(24, " BW02BWNAC02221983       ");
    put(57, "       09");
    put(66, "0000000000000000000000");
    put(128, "000");
    put(131, in.CompanyNumber);
    const std::string year = in.PrevPeriod.substr(2, 4), month = in.PrevPeriod.substr(0, 2);
    put(146, year + month + "01" + year + month + "31");
    for (std::size_t slot = 0; slot < kSlotFields.size(); ++slot)
        put(kFirstSlot + 12 * slot, "+00000000000");
    std::string name = in.CompanyName.substr(0, 30);
    name.resize(30, ' ');
    put(474, name);
    put(665, "O0000E+00000000000");
    return record;
}

// An amount text as it may stand in a store field: "-", up to 9 digits, "."
// and up to 2 digits, each part optional.
bool FitsCentsField(const char* text, std::size_t size)
{
    std::size_t i = size > 0 && text[0] == '-' ? 1 : 0;
    const std::size_t wholeFrom = i;
    while (i < size && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i - wholeFrom > 9)
        return false;
    if (i == size)
        return true;
    if (text[i] != '.' || size - i - 1 > 2)
        return false;
    for (++i; i < size; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// The cents field of a checked amount text over the 12 characters at `field`,
// which hold "+00000000000".
void PutCents(const char* text, std::size_t size, char* field)
{
    if (size > 0 && text[0] == '-') {
        field[0] = '-';
        ++text;
        --size;
    }
    std::size_t point = 0;
    while (point < size && text[point] != '.')
        ++point;
    const std::size_t places = point < size ? size - point - 1 : 0;
    char* end = field + 12 - (2 - places);
    for (std::size_t i = size; i > point + 1;)
        *--end = text[--i];
    for (std::size_t i = point; i > 0;)
        *--end = text[--i];
}

// The store file's bytes and the two export files' records, built by the floor.
struct FloorBytes {
    std::string Store, CarryForward, Zero;
};

// Checks every stored line and builds the records; throws on a line the
// transfer would refuse (the benchmark's lines are all sound).
void CheckAndBuild(const FloorInput& in, FloorBytes& out)
{
    const std::string zeroRecord = LongRecordOfCompany(in);
    out.CarryForward.clear();
    out.Zero.clear();
    out.CarryForward.reserve(in.StoreLines.size() * (kRecordLength + 2));
    out.Zero.reserve(in.StoreLines.size() * (kRecordLength + 2));
    for (std::size_t i = 0; i < in.StoreLines.size(); ++i) {
        const std::string& line = in.StoreLines[i];
        if (line.size() < 9)
            continue;
        // Field k lies between separator k-1 and separator k (0-based positions).
        std::array<std::size_t, 21> sep{};
        std::size_t count = 0;
        for (std::size_t at = 0; at < line.size() && count < 21; ++at) {
            if (line[at] == ';')
                sep[count++] = at;
        }
        const auto fieldAt = [&](int k) { return line.data() + sep[static_cast<std::size_t>(k - 1)] + 1; };
        const auto fieldSize = [&](int k) {
            return sep[static_cast<std::size_t>(k)] - sep[static_cast<std::size_t>(k - 1)] - 1;
        };
        if (count != 20 || line.back() != ';' || sep[0] != 2 || i >= in.FundNumbers.size() ||
            line.compare(0, 2, in.FundNumbers[i]) != 0 || fieldSize(1) != 8)
            throw std::runtime_error("the floor met a line the transfer refuses");
        for (int k = 2; k < 20; ++k) {
            if (k != 18 && !FitsCentsField(fieldAt(k), fieldSize(k)))
                throw std::runtime_error("the floor met an amount the transfer refuses");
        }

        const std::size_t zeroAt = out.Zero.size();
        out.Zero += zeroRecord;
        out.Zero.replace(zeroAt, 2, line, 0, 2);
        out.Zero.replace(zeroAt + 48, 8, fieldAt(1), 8);
        const std::size_t carryAt = out.CarryForward.size();
        out.CarryForward.append(out.Zero, zeroAt, kRecordLength);
        out.Zero += "\r\n";
        char* const record = out.CarryForward.data() + carryAt - 1; // 1-based positions
        for (std::size_t slot = 0; slot < kSlotFields.size(); ++slot) {
            if (const int k = kSlotFields[slot]; k != 0)
                PutCents(fieldAt(k), fieldSize(k), record + kFirstSlot + 12 * slot);
        }
        PutCents(fieldAt(kEpField), fieldSize(kEpField), record + kEpAt);
        out.CarryForward += "\r\n";
    }
}

// The floor's files: the paths, and the temporaries as long as the
// program's (the target, a mark and twelve characters).
struct FloorFiles {
    QString Store, StoreTemporary;
    std::vector<QString> Exports, ExportTemporaries;
    QString Record;
    QByteArray Folder;
};

FloorFiles FloorFilesOf(const Company& company)
{
    const auto path = [&company](const std::string& name) { return QString::fromStdString(company.File(name)); };
    const QString mark = QStringLiteral(".~floor-000000000000");
    FloorFiles files;
    files.Store = path(StoreFileName);
    files.StoreTemporary = files.Store + mark;
    for (const std::string& name : ExportFileNames) {
        files.Exports.push_back(path(name));
        files.ExportTemporaries.push_back(files.Exports.back() + mark);
    }
    files.Record = path(SetRecordName);
    files.Folder = QFile::encodeName(QString::fromStdString(company.DataDir()));
    return files;
}

QByteArray Bytes(const std::string& text)
{
    return QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
}

// The whole floor: the store file saved, the lines checked and the records
// built, the export files written as a set.
void FloorTransfer(const FloorInput& in, const FloorFiles& files, FloorBytes& bytes)
{
    std::size_t storeSize = 0;
    for (const std::string& line : in.StoreLines)
        storeSize += line.size() + 2;
    bytes.Store.clear();
    bytes.Store.reserve(storeSize);
    for (const std::string& line : in.StoreLines) {
        bytes.Store += line;
        bytes.Store += "\r\n";
    }
    WriteSynced(files.StoreTemporary, Bytes(bytes.Store));
    Rename(files.StoreTemporary, files.Store);

    CheckAndBuild(in, bytes);
    const std::string* exportBytes[] = {&bytes.CarryForward, &bytes.Zero, &bytes.Zero};
    std::string record = "Saldivo ersetzt diese Dateien als Satz:\r\n";
    for (std::size_t i = 0; i < files.Exports.size(); ++i) {
        WriteSynced(files.ExportTemporaries[i], Bytes(*exportBytes[i]));
        record += std::to_string(exportBytes[i]->size()) + ' ' +
                  QFileInfo(files.ExportTemporaries[i]).fileName().toStdString() + "\r\n";
    }
    record += "Ende\r\n";
    WriteSynced(files.Record, Bytes(record));
    SyncFolder(files.Folder);
    for (std::size_t i = 0; i < files.Exports.size(); ++i)
        Rename(files.ExportTemporaries[i], files.Exports[i]);
    SyncFolder(files.Folder);
    if (!QFile::remove(files.Record))
        throw std::runtime_error("cannot remove the floor's record");
}

FloorInput FloorInputOf(const TForm1& form)
{
    FloorInput in;
    in.StoreLines = form.StoreList;
    for (const std::string& line : form.FundList)
        in.FundNumbers.push_back(line.substr(0, 2));
    in.CompanyNumber = form.CompanyNumber;
    in.BillingYear = form.BillingMonth.substr(2, 2);
    in.PrevPeriod = form.PrevPeriod;
    in.CompanyName = form.CompanyName;
    return in;
}

void BM_Transfer(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    const auto form = StartWindow(company.MasterFile());
    if (form->TransferToHost() != std::optional<std::size_t>(FundCount)) {
        Fail(state, "the transfer did not write 50 records");
        return;
    }
    const std::vector<std::string> names = [] {
        std::vector<std::string> all = ExportFileNames;
        all.push_back(StoreFileName);
        return all;
    }();
    std::vector<QByteArray> written;
    for (const std::string& name : names)
        written.push_back(ReadBytes(company.File(name)));

    const FloorInput input = FloorInputOf(*form);
    const FloorFiles files = FloorFilesOf(company);
    FloorBytes bytes;
    try {
        FloorTransfer(input, files, bytes);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (ReadBytes(company.File(names[i])) != written[i])
                throw std::runtime_error("the floor's " + names[i] + " differs from the program's");
        }
        MeasureAgainstFloors(state, "BM_Transfer", [&form] { return Timed([&form] { form->TransferToHost(); }); },
                             {{"durable_ms", [&] { return Timed([&] { FloorTransfer(input, files, bytes); }); }}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
}

} // namespace

BENCHMARK(BM_Transfer)->Apply(Settings);
