#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <stdexcept>
#include <system_error>

TempDir::TempDir()
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir()
{
    // Qt's removal reads the names as text and misses a file whose name is
    // bytes of no encoding (a folder "M\xFCller" of an old share), leaving the
    // test's folder behind: the names are removed as the system spells them.
    std::error_code ignored;
    std::filesystem::remove_all(QFileInfo(dir_.path()).filesystemFilePath(), ignored);
}

std::string TempDir::Path() const
{
    return dir_.path().toStdString() + "/";
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
    WriteFileBytes(File(name), bytes);
}

std::string TempDir::Read(const std::string& name) const
{
    return ReadFileBytes(File(name));
}

bool TempDir::Exists(const std::string& name) const
{
    return QFileInfo::exists(QString::fromStdString(File(name)));
}

std::string TempDir::Listing() const
{
    const QStringList names = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                          QDir::Name);
    return names.join(QLatin1Char(' ')).toStdString();
}

std::string ReadFileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path);
    return file.readAll().toStdString();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}
