#pragma once
// A clerk's steps for one fund, as key presses and clicks on the real window:
// type the running number and press Enter (the fund is selected), type the
// amounts with Enter between them, click the store button. A step returns
// when its handlers have run; the repaint they asked for follows on Repaint().

#include "app/TForm1.h"
#include "bench/Company.h"

void TypeRunningNumber(const FundEntry& fund);
void PressEnterToSelect();
void TypeAmounts(const FundEntry& fund);
void ClickStore(TForm1& form);

// Processes the events the steps left behind, which repaints the window.
void Repaint();

// All steps for every fund of the company, in order, each repainted.
void EnterAllFunds(TForm1& form);
