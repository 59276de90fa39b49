// The print run at the end of the transfer, on the window's printer and print
// dialog, with what the pages print taken from the window.
#include "app/TForm1.h"
#include "platform/core/AnsiText.h"
#include "print/PrintRun.h"

PageValues TForm1::PageValuesAt(QDate printDate) const
{
    PageValues values;
    values.CompanyName = AnsiToQString(CompanyName);
    values.BillingMonth = BillingMonth;
    values.FundList = FundList;
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        values.Labels[row] = Rows[row].Label->text();
        values.GroupCodes[row] = Rows[row].GroupCode->text();
    }
    values.PrintDate = printDate;
    return values;
}

void TForm1::PrintRun(std::size_t recordCount, const std::string& exportFile)
{
    // The pages' texts are taken before the dialog opens: nothing changes the
    // window while it is open. The run dates the pages when it prints them.
    ::PrintRun(Printer(), *PrintDialog1,
               PrintRunValues{DataDir, MasterFile, PrevPeriod, exportFile, PageValuesAt(QDate())},
             recordCount);
}
