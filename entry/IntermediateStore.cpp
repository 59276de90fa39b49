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

std::optional<std::string> LoadStoreFile(TForm1& form)
{
    const std::string path = StoreFilePath(form);
    if (!PathExists(path)) {
        form.SetStoreList(TextLines(form.FundList.size()));
        return std::nullopt;
    }
    const FileBytes bytes(path);
    if (!bytes.Read())
        return FileReadErrorMessage(path);
    if (HasTextAfterNul(bytes.View()))
        return StoreFileNulMessage(path);
    form.SetStoreList(PlaceStoreFile(form.FundList, bytes.View()));
    return std::nullopt;
}

std::string StoreFileNulMessage(const std::string& path)
{
    return "Die Datei " + MessageValue(ShownPath(path)) +
           Ansi(" kann nicht gelesen werden: sie enthält ein Nullzeichen, hinter dem noch Werte stehen.\n\n"
                "Die Datei bleibt unverändert. Entfernen Sie das Nullzeichen oder stellen Sie die Datei aus "
                "einer Sicherung wieder her.");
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
