// The print run at the end of the transfer, on the window's printer and print
// dialog, with what the pages print taken from the window.
#include "app/TForm1.h"
#include "platform/core/AnsiText.h"
#include "print/PrintRun.h"

PageValues PageValuesOf(const TForm1& form, QDate printDate)
{
    PageValues values;
    values.CompanyName = AnsiToQString(form.CompanyName);
    values.BillingMonth = form.BillingMonth;
    values.FundList = form.FundList;
    for (std::size_t row = 0; row < form.Rows.size(); ++row) {
        values.Labels[row] = form.Rows[row].Label->text();
        values.GroupCodes[row] = form.Rows[row].GroupCode->text();
    }
    values.PrintDate = printDate;
    return values;
}

void PrintRun(TForm1& form, std::size_t recordCount, const std::string& exportFile)
{
    // The pages' texts are taken before the dialog opens: nothing changes the
    // window while it is open. The run dates the pages when it prints them.
    PrintRun(form.Printer(), *form.PrintDialog1,
             PrintRunValues{form.DataDir, form.MasterFile, form.PrevPeriod, exportFile, PageValuesOf(form, QDate())},
             recordCount);
}
