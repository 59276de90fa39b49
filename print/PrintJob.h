#pragma once
// The pages of one print run as one job: the cover sheet from the first
// carry-forward record, then one protocol page per record.

#include "print/PageFrame.h"

#include <functional>

// Whether the page of that number is printed: the cover sheet is page 1, the
// protocol of record i page i + 2. Empty: every page.
using PageFilter = std::function<bool(int page)>;

// Portrait, begin, the run font, the cover sheet, then the protocol pages with
// a page break before each, none after the last. No records, no job: the cover
// sheet has no record to take the company's Betriebsnummer from. A filter
// leaves out the pages it refuses, with their page breaks; a filter that
// takes no page gives no job. True when a job was printed.
bool PrintDocuments(PrinterCanvas& canvas, const TextLines& carryForwardList, const PageValues& values,
                    const PageFilter& printsPage = {});
