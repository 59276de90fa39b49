#include "bench/InstructionCounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr const char* kRequestPrefix = "desc: Trigger: Client Request: ";
// What was counted since the count before. Its "summary:" line is not: with
// the counting switched off between counts it can even come out negative.
constexpr const char* kTotalsPrefix = "totals: ";

// One file callgrind wrote at a count: the name it was filed under and the
// instructions counted since the count before.
void ReadCountFile(const QString& path, InstructionCounts& counts)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QString name;
    QTextStream in(&file);
    for (QString line; in.readLineInto(&line);) {
        if (line.startsWith(QLatin1String(kRequestPrefix)))
            name = line.mid(static_cast<int>(qstrlen(kRequestPrefix)));
        else if (line.startsWith(QLatin1String(kTotalsPrefix)) && !name.isEmpty())
            counts[name.toStdString()] = line.mid(static_cast<int>(qstrlen(kTotalsPrefix))).toDouble();
    }
}

} // namespace

InstructionCounts CountInstructions(const std::vector<std::string>& benchmarks)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir folder;
    if (valgrind.isEmpty() || benchmarks.empty() || !folder.isValid())
        return {};
    QString filter = QStringLiteral("--benchmark_filter=^(");
    for (std::size_t i = 0; i < benchmarks.size(); ++i)
        filter += (i ? QStringLiteral("|") : QString()) + QString::fromStdString(benchmarks[i]);
    filter += QStringLiteral(")/"); // names go on as "/repeats:..."

    QProcess pass;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kCountFilesVariable), folder.filePath(QStringLiteral("counts-child")));
    pass.setProcessEnvironment(environment);
    pass.setStandardOutputFile(QProcess::nullDevice());
    pass.setStandardErrorFile(QProcess::nullDevice());
    // Uncounted code runs without instrumentation, several times faster.
    pass.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                          QStringLiteral("--collect-atstart=no"),
                          QStringLiteral("--callgrind-out-file=") + folder.filePath(QStringLiteral("counts")),
                          QCoreApplication::applicationFilePath(), filter});
    if (!pass.waitForFinished(-1) || pass.exitStatus() != QProcess::NormalExit)
        return {};
    InstructionCounts counts;
    for (const QString& file : QDir(folder.path()).entryList({QStringLiteral("counts*")}, QDir::Files))
        ReadCountFile(folder.filePath(file), counts);
    return counts;
}
