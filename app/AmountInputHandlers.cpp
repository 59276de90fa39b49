// The amount fields at work: each field's key handler filters the typed
// character and jumps on Enter to the next line of the selected fund; the
// shared exit handler refuses to let a malformed amount go. The rules
// themselves are in entry/AmountRules.h.
#include "app/TForm1.h"
#include "entry/AmountRules.h"
#include "entry/EntryMessages.h"
#include "platform/core/AnsiText.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"

namespace {

// Filter, then Enter moves on to the next line of the selected fund.
void AmountKeyPress(TForm1& form, int row, char& key)
{
    FilterAmountKey(key);
    if (key != KeyEnter)
        return;
    const int target = EnterJumpTarget(row, form.MinijobFund, IsJanuary2012(QStringToAnsi(form.Label1->text())));
    form.Row(target).Amount->setFocus();
}

} // namespace

void FilterAmountKey(char& key)
{
    key = FilteredAmountKey(key);
    if (key == '\0')
        MessageBeep();
}

void TForm1::Edit1KeyPress(char& key) { AmountKeyPress(*this, 1, key); }
void TForm1::Edit2KeyPress(char& key) { AmountKeyPress(*this, 2, key); }
void TForm1::Edit3KeyPress(char& key) { AmountKeyPress(*this, 3, key); }
void TForm1::Edit4KeyPress(char& key) { AmountKeyPress(*this, 4, key); }
void TForm1::Edit5KeyPress(char& key) { AmountKeyPress(*this, 5, key); }
void TForm1::Edit6KeyPress(char& key) { AmountKeyPress(*this, 6, key); }
void TForm1::Edit7KeyPress(char& key) { AmountKeyPress(*this, 7, key); }
void TForm1::Edit8KeyPress(char& key) { AmountKeyPress(*this, 8, key); }
void TForm1::Edit9KeyPress(char& key) { AmountKeyPress(*this, 9, key); }
void TForm1::Edit10KeyPress(char& key) { AmountKeyPress(*this, 10, key); }
void TForm1::Edit11KeyPress(char& key) { AmountKeyPress(*this, 11, key); }
void TForm1::Edit12KeyPress(char& key) { AmountKeyPress(*this, 12, key); }
void TForm1::Edit13KeyPress(char& key) { AmountKeyPress(*this, 13, key); }
void TForm1::Edit14KeyPress(char& key) { AmountKeyPress(*this, 14, key); }
void TForm1::Edit15KeyPress(char& key) { AmountKeyPress(*this, 15, key); }
void TForm1::Edit16KeyPress(char& key) { AmountKeyPress(*this, 17, key); }
void TForm1::Edit53KeyPress(char& key) { AmountKeyPress(*this, 16, key); }

void TForm1::Edit1Exit(TEdit* sender)
{
    if (IsAcceptedAmountFormat(QStringToAnsi(sender->text())))
        return;
    // The only message with an empty caption. The text stays for correcting,
    // and the focus stays with it, so no button acts on a malformed amount.
    ShowMessage(AmountFormatMessage, "");
    sender->setFocus();
}
