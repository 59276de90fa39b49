// The transfer button: save the store, refuse a store that would give broken
// records, write the three export files for the host, then print what was
// stored.
#include "app/TForm1.h"
#include "platform/ui/MessageBox.h"
#include "transfer/Transfer.h"
#include "transfer/TransferMessages.h"

void TForm1::Button2Click()
{
    if (!SaveStore())
        return;
    if (const auto fault = FindTransferFault(StoreList, FundList)) {
        ShowMessage(*fault);
        return;
    }

    TransferLists lists = BuildTransferLists(StoreList, RecordContext{CompanyNumber, BillingMonth, PrevPeriod}, CompanyName);
    if (const auto failure = WriteExportFiles(DataDir, PrevMonthYear, lists)) {
        ShowMessage(*failure);
        return;
    }

    // The empty files are written all the same: the host may rely on finding
    // them. With no record there is no cover sheet, so no print dialog either.
    if (lists.CarryForward.empty()) {
        ShowMessage(NothingStoredMessage());
        return;
    }
    PrintRun(*this, std::move(lists.CarryForward), ExportFilePath(DataDir, CarryForwardFilePrefix, PrevMonthYear));
}
