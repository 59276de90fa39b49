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

void TForm1::AmountKeyPress(int row, char& key)
{
    FilterAmountKey(key);
    if (key != KeyEnter)
        return;
    const int target = EnterJumpTarget(row, MinijobFund, IsJanuary2012(BillingMonth));
    Row(target).Amount->setFocus();
}

void FilterAmountKey(char& key)
{
    key = FilteredAmountKey(key);
    if (key == '\0')
        MessageBeep();
}

void TForm1::Edit1KeyPress(char& key) { AmountKeyPress(1, key); }
void TForm1::Edit2KeyPress(char& key) { AmountKeyPress(2, key); }
void TForm1::Edit3KeyPress(char& key) { AmountKeyPress(3, key); }
void TForm1::Edit4KeyPress(char& key) { AmountKeyPress(4, key); }
void TForm1::Edit5KeyPress(char& key) { AmountKeyPress(5, key); }
void TForm1::Edit6KeyPress(char& key) { AmountKeyPress(6, key); }
void TForm1::Edit7KeyPress(char& key) { AmountKeyPress(7, key); }
void TForm1::Edit8KeyPress(char& key) { AmountKeyPress(8, key); }
void TForm1::Edit9KeyPress(char& key) { AmountKeyPress(9, key); }
void TForm1::Edit10KeyPress(char& key) { AmountKeyPress(10, key); }
void TForm1::Edit11KeyPress(char& key) { AmountKeyPress(11, key); }
void TForm1::Edit12KeyPress(char& key) { AmountKeyPress(12, key); }
void TForm1::Edit13KeyPress(char& key) { AmountKeyPress(13, key); }
void TForm1::Edit14KeyPress(char& key) { AmountKeyPress(14, key); }
void TForm1::Edit15KeyPress(char& key) { AmountKeyPress(15, key); }
void TForm1::Edit16KeyPress(char& key) { AmountKeyPress(17, key); }
void TForm1::Edit53KeyPress(char& key) { AmountKeyPress(16, key); }

void TForm1::Edit1Exit(TEdit* sender)
{
    if (IsAcceptedAmountFormat(QStringToAnsi(sender->text())))
        return;
    // The only message with an empty caption. The text stays for correcting,
    // and the focus stays with it, so no button acts on a malformed amount.
    ShowMessage(AmountFormatMessage, "");
    sender->setFocus();
}
