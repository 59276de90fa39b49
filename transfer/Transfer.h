#pragma once
// The transfer to the host, without the window: the check that keeps broken
// records from the host, the record lists of a store list, and the names of
// the export files.

#include "platform/core/FileSetRecord.h"
#include "platform/core/TextLines.h"
#include "platform/core/WriteFault.h"
#include "transfer/StatementRecord.h"

#include <optional>
#include <string>
#include <vector>

// The carry-forward records go to the BNW- file, the zero records to BNS- and
// BNV-: the files' bytes, one record per stored fund in store list order,
// each ended by CR LF, as they are written.
struct TransferLists {
    std::string CarryForward;
    std::string Zero;
    std::size_t Records = 0; // in each
};

inline constexpr const char* CarryForwardFilePrefix = "BNW-";
inline constexpr const char* ZeroFilePrefixes[] = {"BNS-", "BNV-"};

// The message for the first stored line whose values would not survive as a
// record: a line of other than 20 fields each ended by ";", a fund
// Betriebsnummer of other than 8 characters, or an amount that is no amount
// text or has more than 11 digits as cents. Nothing when every
// stored line is sound. Store lines can come from a file edited outside the
// program, and the host must never read a record with shifted positions.
std::optional<std::string> FindTransferFault(const TextLines& storeList);
// The same, and first for each line: its running number field (field 0) must
// be the running number of the fund the line stands for, as the fund list
// gives it, and two characters long. Loading places a line by its first two
// characters alone, so a line edited outside the program can stand for a fund
// whose number it does not hold, and the record would carry that at
// positions 1-2.
std::optional<std::string> FindTransferFault(const TextLines& storeList, const TextLines& fundList);

// What the transfer writes, or why it writes nothing.
struct TransferBuild {
    std::optional<std::string> Fault; // as FindTransferFault(storeList, fundList) gives it
    TransferLists Lists;              // only without a fault
};

// The check of FindTransferFault(storeList, fundList) and, when no line is at
// fault, the record pairs of every store line that holds something (9
// characters or more), in store order: in one pass, each line's separators
// found once. A first pair cuts or fills companyName to 30 characters; with a
// fault it stays as it is.
TransferBuild BuildTransfer(const TextLines& storeList, const TextLines& fundList, const RecordContext& context,
                            std::string& companyName);

// The message of a transfer with no fund stored: the export files are written
// empty all the same, and there is nothing to print.
std::string NothingStoredMessage();

// The message for export files that could not be written as a set: the file
// at fault and why, then which files were not written. names are the files'
// names in the order written; `replaced` of them were written all the same.
std::string ExportFilesNotWrittenMessage(const std::string& failingPath, WriteFault fault,
                                         const std::vector<std::string>& names, std::size_t replaced);

// The notice at start when the export files of an earlier transfer, cut
// short by the end of the program, could not all be replaced now: the file
// (dataDir + fileName) and why, and that the next start finishes them.
std::string UnfinishedExportSetNotice(const std::string& dataDir, const std::string& fileName, WriteFault fault);

// The message of a transfer that wrote no export file because those of an
// earlier transfer could still not all be replaced: the file and why.
std::string EarlierExportSetUnfinishedMessage(const std::string& dataDir, const std::string& fileName,
                                              WriteFault fault);

// The message for something not of the program's at the name of the record
// of a set (SetRecordName in dataDir): a folder or a file, which stays as it
// is; it must go before the export files can be written. At start a notice;
// at a transfer that wrote nothing because of it, the message of that.
std::string SetRecordInTheWayNotice(const std::string& dataDir, SetRecordInTheWay inTheWay);
std::string SetRecordInTheWayMessage(const std::string& dataDir, SetRecordInTheWay inTheWay);

// The names of the three export files of the month, in the order written:
// "BNW-", "BNS-" and "BNV-" followed by PrevMonthYear.
std::vector<std::string> ExportFileNames(const std::string& prevMonthYear);

// DataDir + prefix + PrevMonthYear, e.g. ".../BNW-1211".
std::string ExportFilePath(const std::string& dataDir, const std::string& prefix, const std::string& prevMonthYear);

// Writes the three export files of dataDir for the month: the carry-forward
// records to the BNW- file, the zero records to the BNS- and the BNV- file.
// The host reads the three together, so they are replaced as a set, or not
// at all. The message that names the file at fault and those not written;
// nothing when all three were written.
std::optional<std::string> WriteExportFiles(const std::string& dataDir, const std::string& prevMonthYear,
                                            const TransferLists& lists);
