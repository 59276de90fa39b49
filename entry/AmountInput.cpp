#include "entry/AmountInput.h"

#include "app/TForm1.h"
#include "entry/AmountRules.h"
#include "platform/AnsiText.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"

#include <QValidator>

namespace {

// Judges the whole text after an insertion; key presses were filtered before,
// so only pasted and dropped text can be refused here.
class AmountCharacterValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input.replace(QLatin1Char(','), QLatin1Char('.'));
        for (const QChar c : input) {
            if (c.unicode() >= 0x80 || !IsAmountCharacter(static_cast<char>(c.unicode())))
                return Invalid;
        }
        return Acceptable;
    }
};

void AmountKeyPress(TForm1& form, QLineEdit* field, char& key)
{
    FilterAmountKey(key);
    if (key != KeyEnter)
        return;
    const std::string_view target = EnterJumpTarget(field->objectName().toStdString(), form.MinijobFund,
                                                    IsJanuary2012(QStringToAnsi(form.Label1->text())));
    form.EditNamed(std::string(target).c_str())->setFocus();
}

} // namespace

void FilterAmountKey(char& key)
{
    key = FilteredAmountKey(key);
    if (key == '\0')
        MessageBeep();
}

void InstallAmountInputRules(TForm1& form)
{
    auto* validator = new AmountCharacterValidator(&form);
    form.Edit50->setValidator(validator);
    for (QLineEdit* field : form.AmountEdits())
        field->setValidator(validator);
}

void TForm1::Edit1KeyPress(char& key) { AmountKeyPress(*this, Edit1, key); }
void TForm1::Edit2KeyPress(char& key) { AmountKeyPress(*this, Edit2, key); }
void TForm1::Edit3KeyPress(char& key) { AmountKeyPress(*this, Edit3, key); }
void TForm1::Edit4KeyPress(char& key) { AmountKeyPress(*this, Edit4, key); }
void TForm1::Edit5KeyPress(char& key) { AmountKeyPress(*this, Edit5, key); }
void TForm1::Edit6KeyPress(char& key) { AmountKeyPress(*this, Edit6, key); }
void TForm1::Edit7KeyPress(char& key) { AmountKeyPress(*this, Edit7, key); }
void TForm1::Edit8KeyPress(char& key) { AmountKeyPress(*this, Edit8, key); }
void TForm1::Edit9KeyPress(char& key) { AmountKeyPress(*this, Edit9, key); }
void TForm1::Edit10KeyPress(char& key) { AmountKeyPress(*this, Edit10, key); }
void TForm1::Edit11KeyPress(char& key) { AmountKeyPress(*this, Edit11, key); }
void TForm1::Edit12KeyPress(char& key) { AmountKeyPress(*this, Edit12, key); }
void TForm1::Edit13KeyPress(char& key) { AmountKeyPress(*this, Edit13, key); }
void TForm1::Edit14KeyPress(char& key) { AmountKeyPress(*this, Edit14, key); }
void TForm1::Edit15KeyPress(char& key) { AmountKeyPress(*this, Edit15, key); }
void TForm1::Edit16KeyPress(char& key) { AmountKeyPress(*this, Edit16, key); }
void TForm1::Edit53KeyPress(char& key) { AmountKeyPress(*this, Edit53, key); }

bool TForm1::Edit1Exit(QLineEdit* sender)
{
    if (IsAcceptedAmountFormat(QStringToAnsi(sender->text())))
        return true;
    // The only message with an empty caption. The text stays for correcting,
    // and the focus stays with it, so no button acts on a malformed amount.
    ShowMessage(AmountFormatMessage, "");
    sender->setFocus();
    return false;
}
