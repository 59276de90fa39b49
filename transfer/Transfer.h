#pragma once
// The transfer to the host, without the window: the check that keeps broken
// records from the host, the record lists of a store list, and the names of
// the export files.

#include "platform/core/FileSetRecord.h"
#include "platform/core/TextLines.h"
#include "platform/core/WriteFault.h"
#include "transfer/StatementRecord.h"

#include <QString>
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
std::optional<QString> FindTransferFault(const TextLines& storeList);
// The same, and first for each line: its running number field (field 0) must
// be the running number of the fund the line stands for, as the fund list
// gives it, and two characters long. Loading places a line by its first two
// characters alone, so a line edited outside the program can stand for a fund
// whose number it does not hold, and the record would carry that at
// positions 1-2.
std::optional<QString> FindTransferFault(const TextLines& storeList, const TextLines& fundList);

// What the transfer writes, or why it writes nothing.
struct TransferBuild {
    std::optional<QString> Fault; // as FindTransferFault(storeList, fundList) gives it
    TransferLists Lists;              // only without a fault
};

// The check of FindTransferFault(storeList, fundList) and, when no line is at
// fault, the record pairs of every store line that holds something (9
// characters or more), in store order: in one pass, each line's separators
// found once. A first pair cuts or fills companyName to 30 characters; with a
// fault it stays as it is.
TransferBuild BuildTransfer(const TextLines& storeList, const TextLines& fundList, const RecordContext& context,
                            std::string& companyName);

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
std::optional<QString> WriteExportFiles(const std::string& dataDir, const std::string& prevMonthYear,
                                        const TransferLists& lists);
