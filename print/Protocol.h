#pragma once
// The protocol page of one fund: the amounts of its carry-forward record as
// they went to the host, one row per contribution line, with the window's
// labels and group codes.

#include "print/PageFrame.h"

#include <string>

// "KK 07 Betriebsnummer 87654321" followed, for every fund list line that
// holds the fund's Betriebsnummer, by up to 30 characters of that line from
// ten positions after the number on: the short name and the start of the name.
QString FundHeading(const std::string& record, const TextLines& fundList);

// The month the amounts belong to, "02/2012"; where it stands in the record
// depends on the record's layout, told apart by its length.
QString StatusMonthText(const std::string& record);

// Draws the page for one carry-forward record. Inside a job with the run font
// set; starts and ends no page.
void PrintProtocol(PrinterCanvas& canvas, std::string record, const PageValues& values);
