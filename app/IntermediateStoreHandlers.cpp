// The intermediate store in the window: the save button, and the amount
// fields showing a fund's store line. The store list and its file are the
// rules' (entry/IntermediateStore.h); here they meet the controls.
#include "app/TForm1.h"
#include "entry/IntermediateStore.h"
#include "entry/StoreLine.h"
#include "platform/core/AnsiText.h"
#include "platform/ui/MessageBox.h"

bool TForm1::SaveStore()
{
    const std::optional<QString> failure = SaveStoreFile(DataDir, StoreList, StoreFile);
    if (!failure)
        return true;
    ShowMessage(*failure);
    return false;
}

void TForm1::EndeButtonClick()
{
    SaveStore();
}

void ClearAmountEdits(TForm1& form)
{
    for (QLineEdit* field : form.AmountFields())
        field->clear();
    form.Edit52->clear();
}

void ShowStoredLine(TForm1& form, std::size_t index)
{
    const std::string& line = form.StoreList.at(index);
    if (!IsStoredLine(line)) {
        ClearAmountEdits(form);
        return;
    }
    const StoredValues values = StoredValuesOf(line);
    for (std::size_t i = 0; i < form.Rows.size(); ++i)
        form.Rows[i].Amount->setText(AnsiToQString(values.Amounts[i]));
    form.Edit52->setText(AnsiToQString(values.LegalArea));
}
