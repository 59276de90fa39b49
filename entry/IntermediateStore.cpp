#include "entry/IntermediateStore.h"

#include "app/ContributionLines.h"
#include "app/TForm1.h"
#include "entry/StoreLine.h"
#include "platform/AnsiText.h"
#include "platform/MessageBox.h"

std::string StoreFilePath(const TForm1& form)
{
    return form.DataDir + StoreFileName;
}

bool LoadStoreFile(TForm1& form)
{
    const std::string path = StoreFilePath(form);
    if (!PathExists(path))
        return true;
    const std::optional<TextLines> fileLines = ReadTextFile(path);
    if (!fileLines)
        return false;
    form.SetStoreList(PlaceStoreLines(form.FundList, *fileLines));
    return true;
}

bool SaveStoreFile(TForm1& form)
{
    const std::string path = StoreFilePath(form);
    const WriteFault fault = WriteTextFile(path, form.StoreList);
    if (fault == WriteFault::None)
        return true;
    ShowMessage(FileWriteErrorMessage(path, fault));
    return false;
}

void TForm1::EndeButtonClick()
{
    SaveStoreFile(*this);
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
    const SepPositions sepPos = FindSeparators(line);
    for (std::size_t i = 0; i < ContributionLines.size(); ++i)
        form.Rows[i].Amount->setText(AnsiToQString(StoreField(line, sepPos, ContributionLines[i].StoreField)));
    form.Edit52->setText(AnsiToQString(StoreField(line, sepPos, StoreLegalAreaField)));
}
