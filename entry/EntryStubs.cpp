// Placeholders until fund selection, amount input and storing are built.
#include "app/TForm1.h"

void TForm1::Edit50Exit() {}
void TForm1::Edit50KeyPress(char&) {}
void TForm1::Edit52Exit() {}
void TForm1::Edit52KeyPress(char&) {}
void TForm1::Edit1KeyPress(char&) {}
void TForm1::Edit2KeyPress(char&) {}
void TForm1::Edit3KeyPress(char&) {}
void TForm1::Edit4KeyPress(char&) {}
void TForm1::Edit5KeyPress(char&) {}
void TForm1::Edit6KeyPress(char&) {}
void TForm1::Edit7KeyPress(char&) {}
void TForm1::Edit8KeyPress(char&) {}
void TForm1::Edit9KeyPress(char&) {}
void TForm1::Edit10KeyPress(char&) {}
void TForm1::Edit11KeyPress(char&) {}
void TForm1::Edit12KeyPress(char&) {}
void TForm1::Edit13KeyPress(char&) {}
void TForm1::Edit14KeyPress(char&) {}
void TForm1::Edit15KeyPress(char&) {}
void TForm1::Edit16KeyPress(char&) {}
void TForm1::Edit53KeyPress(char&) {}
bool TForm1::Edit1Exit(QLineEdit*) { return true; }
void TForm1::Button1Click() {}
