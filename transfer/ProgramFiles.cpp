#include "transfer/ProgramFiles.h"

#include "entry/IntermediateStore.h"
#include "transfer/Transfer.h"

#include <algorithm>

namespace {

bool IsExportFileName(std::string_view fileName)
{
    const auto hasPrefix = [fileName](std::string_view prefix) { return fileName.substr(0, prefix.size()) == prefix; };
    if (!hasPrefix(CarryForwardFilePrefix) && std::none_of(std::begin(ZeroFilePrefixes), std::end(ZeroFilePrefixes), hasPrefix))
        return false;
    const std::string_view monthYear = fileName.substr(std::string_view(CarryForwardFilePrefix).size());
    return (monthYear.size() == 3 || monthYear.size() == 4) &&
           std::all_of(monthYear.begin(), monthYear.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool IsReplacedProgramFileName(std::string_view fileName)
{
    return fileName == StoreFileName || fileName == OldStoreFileName || IsExportFileName(fileName);
}

bool IsProgramFileName(std::string_view fileName)
{
    return IsReplacedProgramFileName(fileName) || fileName == LockFileName;
}
