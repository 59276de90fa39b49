// The transfer button: save the store, refuse a store that would give broken
// records, write the three export files for the host, then print what was
// stored.
#include "app/TForm1.h"
#include "platform/ui/MessageBox.h"
#include "transfer/Transfer.h"
#include "transfer/TransferMessages.h"

std::optional<std::size_t> TForm1::TransferToHost()
{
    if (!SaveStore())
        return std::nullopt;
    const TransferBuild build =
        BuildTransfer(StoreList, FundList, RecordContext{CompanyNumber, BillingMonth, PrevPeriod}, CompanyName);
    if (build.Fault) {
        ShowMessage(*build.Fault);
        return std::nullopt;
    }
    if (const auto failure = WriteExportFiles(DataDir, PrevMonthYear, build.Lists)) {
        ShowMessage(*failure);
        return std::nullopt;
    }
    return build.Lists.Records;
}

void TForm1::Button2Click()
{
    const std::optional<std::size_t> records = TransferToHost();
    if (!records)
        return;
    // The empty files are written all the same: the host may rely on finding
    // them. With no record there is no cover sheet, so no print dialog either.
    if (*records == 0) {
        ShowMessage(NothingStoredMessage());
        return;
    }
    PrintRun(*records, ExportFilePath(DataDir, CarryForwardFilePrefix, PrevMonthYear));
}
