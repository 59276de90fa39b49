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

void TForm1::ClearAmountEdits()
{
    for (QLineEdit* field : AmountFields())
        field->clear();
    Edit52->clear();
}

void TForm1::ShowStoredLine(std::size_t index)
{
    const std::string& line = StoreList.at(index);
    if (!IsStoredLine(line)) {
        ClearAmountEdits();
        return;
    }
    const StoredValues values = StoredValuesOf(line);
    for (std::size_t i = 0; i < Rows.size(); ++i)
        Rows[i].Amount->setText(AnsiToQString(values.Amounts[i]));
    Edit52->setText(AnsiToQString(values.LegalArea));
}
