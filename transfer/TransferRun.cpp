// The transfer button: save the store, refuse a store that would give broken
// records, write the three export files for the host, then print what was
// stored.
#include "app/TForm1.h"
#include "entry/IntermediateStore.h"
#include "platform/MessageBox.h"
#include "print/PrintRun.h"
#include "transfer/Transfer.h"

namespace {

// Writes one export file; on failure names it. The files written before stay,
// and the caller writes no later one: the host reads whole files or none new.
bool WriteExportFile(const std::string& path, const TextLines& records)
{
    const WriteFault fault = WriteTextFile(path, records);
    if (fault == WriteFault::None)
        return true;
    ShowMessage(FileWriteErrorMessage(path, fault));
    return false;
}

} // namespace

void TForm1::Button2Click()
{
    if (!SaveStoreFile(*this))
        return;
    if (const auto fault = FindTransferFault(StoreList)) {
        ShowMessage(*fault);
        return;
    }

    TransferLists lists = BuildTransferLists(StoreList, RecordContext{CompanyNumber, BillingMonth, PrevPeriod}, CompanyName);
    const std::string carryForwardFile = ExportFilePath(DataDir, CarryForwardFilePrefix, PrevMonthYear);
    if (!WriteExportFile(carryForwardFile, lists.CarryForward))
        return;
    for (const char* prefix : ZeroFilePrefixes) {
        if (!WriteExportFile(ExportFilePath(DataDir, prefix, PrevMonthYear), lists.Zero))
            return;
    }

    // The empty files are written all the same: the host may rely on finding
    // them. With no record there is no cover sheet, so no print dialog either.
    if (lists.CarryForward.empty()) {
        ShowMessage(NothingStoredMessage());
        return;
    }
    PrintRun(*this, std::move(lists.CarryForward), carryForwardFile);
}
