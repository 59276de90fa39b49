#pragma once
// The cover sheet, the first page of every print run: the page header, the
// system start and a fixed text on how the host estimates the first month.

#include "print/PageFrame.h"

#include <string>

// Draws the page for the first carry-forward record of the run; of the record
// only the company's Betriebsnummer (characters 4-11) reaches the page.
// Inside a job with the run font set; starts and ends no page.
void PrintCoverSheet(PrinterCanvas& canvas, std::string record, const PageValues& values);
