#pragma once
// The print run at the end of the transfer: the print dialog, then one job
// with the cover sheet and one protocol page per carry-forward record.

#include "platform/TextFile.h"
#include "print/PageFrame.h"

class TForm1;

// exportFile is the file the transfer wrote the carry-forward records to; the
// pages come from it as the host will read it.
void PrintRun(TForm1& form, TextLines carryForwardList, const std::string& exportFile);

// What the pages print from the window: company, billing month, fund list and
// the current texts of the contribution lines' label and group code fields.
PageValues PageValuesOf(const TForm1& form, QDate printDate);
