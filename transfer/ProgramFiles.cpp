#include "transfer/ProgramFiles.h"

#include "entry/IntermediateStore.h"
#include "platform/core/FileNames.h"
#include "platform/core/FileSetRecord.h"
#include "platform/core/TemporaryFile.h"
#include "transfer/Transfer.h"

#include <algorithm>
#include <iterator>

namespace {

// The digits of a month and year after an export file's prefix: "1211", "512".
bool IsMonthYear(std::string_view text)
{
    return (text.size() == 3 || text.size() == 4) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsExportFileName(std::string_view fileName)
{
    const auto hasPrefix = [fileName](std::string_view prefix) { return fileName.substr(0, prefix.size()) == prefix; };
    if (!hasPrefix(CarryForwardFilePrefix) && std::none_of(std::begin(ZeroFilePrefixes), std::end(ZeroFilePrefixes), hasPrefix))
        return false;
    return IsMonthYear(fileName.substr(std::string_view(CarryForwardFilePrefix).size()));
}

bool SameName(const QString& name, std::string_view programName)
{
    return SameFileName(name, QString::fromLatin1(programName.data(), static_cast<qsizetype>(programName.size())));
}

// The prefixes are of equal length, and digits have no other case.
bool NamesExportFile(const QString& name)
{
    const qsizetype prefixLength = static_cast<qsizetype>(std::string_view(CarryForwardFilePrefix).size());
    const QString prefix = name.left(prefixLength);
    const bool exportPrefix = SameName(prefix, CarryForwardFilePrefix) ||
                              std::any_of(std::begin(ZeroFilePrefixes), std::end(ZeroFilePrefixes),
                                          [&prefix](const char* zero) { return SameName(prefix, zero); });
    const QString digits = name.mid(prefixLength);
    return exportPrefix && (digits.size() == 3 || digits.size() == 4) &&
           std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Anywhere in the name, for a temporary of any file.
bool CarriesTemporaryMark(const QString& name)
{
    const std::string_view mark = TemporaryFileMark;
    const qsizetype length = static_cast<qsizetype>(mark.size());
    for (qsizetype at = 0; at + length <= name.size(); ++at) {
        if (SameName(name.mid(at, length), mark))
            return true;
    }
    return false;
}

} // namespace

bool NamesProgramFile(const QString& fileName)
{
    const QString name = StoredFileName(fileName);
    for (const char* own : {StoreFileName, OldStoreFileName, LockFileName, SetRecordName}) {
        if (SameName(name, own))
            return true;
    }
    return NamesExportFile(name) || CarriesTemporaryMark(name);
}

bool IsReplacedProgramFileName(std::string_view fileName)
{
    return fileName == StoreFileName || fileName == OldStoreFileName || IsExportFileName(fileName);
}
