#pragma once
// The pages of one print run as one job: the cover sheet from the first
// carry-forward record, then one protocol page per record.

#include "print/PageFrame.h"

// Portrait, begin, the run font, the cover sheet, then the protocol pages with
// a page break before each, none after the last. No records, no job: the cover
// sheet has no record to take the company's Betriebsnummer from.
// True when a job was printed.
bool PrintDocuments(PrinterCanvas& canvas, const TextLines& carryForwardList, const PageValues& values);
