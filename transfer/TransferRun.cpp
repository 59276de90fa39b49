// The transfer button: save the store, refuse a store that would give broken
// records, write the three export files for the host, then print what was
// stored.
#include "app/TForm1.h"
#include "entry/IntermediateStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/SafeWrite.h"
#include "print/PrintRun.h"
#include "transfer/Transfer.h"

void TForm1::Button2Click()
{
    if (!SaveStoreFile(*this))
        return;
    if (const auto fault = FindTransferFault(StoreList, FundList)) {
        ShowMessage(*fault);
        return;
    }

    TransferLists lists = BuildTransferLists(StoreList, RecordContext{CompanyNumber, BillingMonth, PrevPeriod}, CompanyName);
    // The host reads the three files together: they are replaced as a set,
    // or not at all.
    const std::string carryForwardFile = ExportFilePath(DataDir, CarryForwardFilePrefix, PrevMonthYear);
    std::vector<FileOfSet> files = {{carryForwardFile, &lists.CarryForward}};
    std::vector<std::string> names = {CarryForwardFilePrefix + PrevMonthYear};
    for (const char* prefix : ZeroFilePrefixes) {
        files.push_back({ExportFilePath(DataDir, prefix, PrevMonthYear), &lists.Zero});
        names.push_back(prefix + PrevMonthYear);
    }
    if (const FileSetFault fault = WriteTextFileSet(files); fault.Fault != WriteFault::None) {
        ShowMessage(ExportFilesNotWrittenMessage(files[fault.Failed].Path, fault.Fault, names, fault.Replaced));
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
