#pragma once
// Starting windows offscreen the same way for the program and for its floors,
// and answering the seams that would otherwise wait for a person.

#include "app/TForm1.h"

#include <QWidget>
#include <memory>
#include <string>

// Shows the window and processes events until it is exposed and painted.
void ShowAndWait(QWidget& window);

// The program's window started as the host starts it, shown; start-up has run.
// Message boxes are answered by AnswerMessageBoxes.
std::unique_ptr<TForm1> StartWindow(const std::string& masterFile);

// The program's window started on a damaged master data file: returns once
// the start is refused and the window gone. Any message but the refusal of a
// damaged file ends the benchmark.
void RefuseStart(const std::string& masterFile);

// Makes the shown window active and puts the focus in the running-number
// field, so that focus events (and with them the fields' exits) flow.
void PrepareForTyping(TForm1& form);

// Message boxes are answered at once. None is expected but the notice on the
// lines a long store file holds for no fund; any other, and any question,
// ends the benchmark, as its figures would not be those of the normal path.
void AnswerMessageBoxes();

// The print dialog confirms with a PDF file as the printer, or cancels.
void ChoosePdfPrinter(const std::string& pdfPath);
void CancelPrintDialog();
// The print dialog is Qt's own, as the clerk sees it.
void ShowTheRealPrintDialog();
