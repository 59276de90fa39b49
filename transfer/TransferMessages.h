#pragma once
// The messages of the transfer: the faults of stored lines that would not
// survive as records, and the export files that could not be written. The
// values they quote are file text (cp1252); paths are the system's.

#include "entry/ContributionLines.h"
#include "platform/core/FileSetRecord.h"
#include "platform/core/WriteFault.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

// A stored amount that is no amount text, and one with more digits before
// the point than the record's cents field holds.
QString NotAnAmountMessage(const std::string& storeLine, std::string_view amount, const ContributionLine& line);
QString AmountTooLongMessage(const std::string& storeLine, std::string_view amount, const ContributionLine& line);

// A stored line that does not end with ";", and one of fields other than the
// store line's.
QString StoreLineUnendedMessage(const std::string& storeLine);
QString StoreLineFieldCountMessage(const std::string& storeLine, long fields);

// A stored fund Betriebsnummer of other than BetriebsnummerWidth characters.
QString StoredFundNumberMessage(const std::string& storeLine, std::string_view fundNumber);

// The running number field of line `index` (from 0) is not the running
// number `listed` of the fund whose Betriebsnummer is fundNumber; `listed`
// is empty for a fund without one.
QString RunningNumberMismatchMessage(const std::string& field, std::size_t index, const std::string& fundNumber,
                                     const std::string& listed);

// The message of a transfer with no fund stored: the export files are written
// empty all the same, and there is nothing to print.
QString NothingStoredMessage();

// The message for export files that could not be written as a set: the file
// at fault and why, then which files were not written. names are the files'
// names in the order written; `replaced` of them were written all the same.
QString ExportFilesNotWrittenMessage(const std::string& failingPath, WriteFault fault,
                                     const std::vector<std::string>& names, std::size_t replaced);

// The notice at start when the export files of an earlier transfer, cut
// short by the end of the program, could not all be replaced now: the file
// (dataDir + fileName) and why, and that the next start finishes them.
QString UnfinishedExportSetNotice(const std::string& dataDir, const std::string& fileName, WriteFault fault);

// The message of a transfer that wrote no export file because those of an
// earlier transfer could still not all be replaced: the file and why.
QString EarlierExportSetUnfinishedMessage(const std::string& dataDir, const std::string& fileName, WriteFault fault);

// The message for something not of the program's at the name of the record
// of a set (SetRecordName in dataDir): a folder or a file, which stays as it
// is; it must go before the export files can be written. At start a notice;
// at a transfer that wrote nothing because of it, the message of that.
QString SetRecordInTheWayNotice(const std::string& dataDir, SetRecordInTheWay inTheWay);
QString SetRecordInTheWayMessage(const std::string& dataDir, SetRecordInTheWay inTheWay);
