#include "entry/IntermediateStore.h"

#include "app/ContributionLines.h"
#include "app/TForm1.h"
#include "entry/StoreLine.h"
#include "platform/core/AnsiText.h"
#include "platform/core/FileCopy.h"
#include "platform/core/FileMessages.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/NativePath.h"
#include "platform/core/TextFile.h"

#include <QDateTime>

std::string StoreFilePath(const TForm1& form)
{
    return form.DataDir + StoreFileName;
}

std::string OldStoreFilePath(const TForm1& form)
{
    return form.DataDir + OldStoreFileName;
}

StoreFileLoad LoadStoreFile(TForm1& form)
{
    const std::string path = StoreFilePath(form);
    if (!PathExists(path)) {
        form.SetStoreList(TextLines(form.FundList.size()));
        return {};
    }
    StoreFilePlacer placer(form.FundList);
    const TextRead read = StreamTextFile(
        path, [&placer](std::string_view piece, bool lineEnds) { placer.Piece(piece, lineEnds); },
        /*skipUtf8Bom=*/true);
    if (read == TextRead::Unreadable)
        return {FileReadErrorMessage(path), std::nullopt};
    if (read == TextRead::TextAfterNul)
        return {StoreFileNulMessage(path), std::nullopt};
    form.StoreFileReadAt = QDateTime::currentDateTime();
    PlacedStoreFile placed = std::move(placer).Result();
    form.SetStoreList(std::move(placed.StoreList));
    form.StoreFileHoldsDroppedLines = placed.DroppedCount > 0;
    if (!form.StoreFileHoldsDroppedLines)
        return {};
    return {std::nullopt, DroppedLinesNotice(path, OldStoreFilePath(form), placed)};
}

std::string StoreFileNulMessage(const std::string& path)
{
    return "Die Datei " + MessageValue(ShownPath(path)) +
           Ansi(" kann nicht gelesen werden: sie enthält ein Nullzeichen, hinter dem noch Werte stehen.\n\n"
                "Die Datei bleibt unverändert. Entfernen Sie das Nullzeichen oder stellen Sie die Datei aus "
                "einer Sicherung wieder her.");
}

namespace {

// Zeile 3, lfd. Nummer "99": "99;12345678;...": the running number and the
// first characters quoted, so that a leading blank shows.
std::string DroppedLineText(const DroppedStoreLine& line)
{
    std::string text =
        "Zeile " + std::to_string(line.LineNumber) + ", lfd. Nummer \"" + StoreRunningNumber(line.Head) + "\"";
    if (line.ReplacedBy != 0)
        text += ", ersetzt durch Zeile " + std::to_string(line.ReplacedBy);
    if (line.TooLong != 0)
        text += ", zu lang (" + std::to_string(line.TooLong) + " Zeichen), ihr Anfang";
    return text + ": \"" + line.Head + "\"" + (line.Longer ? "..." : "");
}

// Only where such a line is there: the notice names the lines at their start.
std::string TooLongReason()
{
    return Ansi(", oder sie ist länger als ") + std::to_string(StoreLineMaxLength) +
           Ansi(" Zeichen und damit beschädigt: so lange Zeilen schreibt das Programm nicht");
}

} // namespace

std::string DroppedLinesNotice(const std::string& path, const std::string& oldPath, const PlacedStoreFile& placed)
{
    std::string text = "Die Datei " + MessageValue(ShownPath(path)) +
                       Ansi(" enthält Zeilen, die nicht in den Zwischenspeicher übernommen werden: ihre lfd. Nummer "
                            "gehört zu keiner Krankenkasse der Liste, oder eine spätere Zeile derselben Krankenkasse "
                            "ersetzt sie") +
                       (placed.TooLongCount == 0 ? "" : TooLongReason()) + ".\n";
    for (const DroppedStoreLine& line : placed.Dropped)
        text += "\n" + DroppedLineText(line);
    if (const long more = placed.DroppedCount - static_cast<long>(placed.Dropped.size()); more > 0)
        text += "\nund " + std::to_string(more) + (more == 1 ? " weitere Zeile" : " weitere Zeilen");
    return text +
           Ansi("\n\nDamit nichts verloren geht, wird die Datei beim nächsten Sichern so, wie sie jetzt ist, in ") +
           MessageValue(ShownPath(oldPath)) +
           Ansi(" aufbewahrt: angefügt an das, was dort schon steht, unter einer Zeile mit Datum und Uhrzeit dieses "
                "Starts.");
}

namespace {

// The line above a store file's lines in BNWZW.ALT, which tells the clerk
// the start that read them: "=== BNWZW.TMP, gelesen beim Start am 17.12.2026
// um 09:05:30 Uhr ===". A store line begins with a running number, so the
// heading is never taken for one.
std::string KeptStoreFileHeading(const QDateTime& readAt)
{
    return "=== " + std::string(StoreFileName) + ", gelesen beim Start am " +
           readAt.toString(QStringLiteral("dd.MM.yyyy")).toStdString() + " um " +
           readAt.toString(QStringLiteral("HH:mm:ss")).toStdString() + " Uhr ===";
}

// The store file as it is now, added to BNWZW.ALT before the save replaces
// it without the lines the store list did not take. Each start's file is
// added under its own heading: a clerk who starts again before looking at
// the lines of an earlier start must still find them. False, with a message,
// when it could not be kept: the save must then not go on.
bool KeepOldStoreFile(const TForm1& form)
{
    const std::string path = StoreFilePath(form);
    const std::string oldPath = OldStoreFilePath(form);
    const std::string unchanged = " Die Datei " + MessageValue(ShownPath(path)) +
                                  Ansi(" bleibt deshalb unverändert, damit keine ihrer Zeilen verloren geht.");
    const FileCopy copy = AppendFileSafely(path, oldPath, {KeptStoreFileHeading(form.StoreFileReadAt)});
    switch (copy.Result) {
    case CopyResult::Copied:
    case CopyResult::NoSource: // gone meanwhile: nothing left to keep
        return true;
    case CopyResult::Unreadable:
        ShowMessage(FileReadErrorMessage(path) + unchanged);
        return false;
    case CopyResult::TargetUnreadable:
        ShowMessage(FileReadErrorMessage(oldPath) + unchanged);
        return false;
    case CopyResult::WriteFailed:
        break;
    }
    ShowMessage(FileWriteErrorMessage(oldPath, copy.Fault) + unchanged);
    return false;
}

} // namespace

bool SaveStoreFile(TForm1& form)
{
    if (form.StoreFileHoldsDroppedLines) {
        if (!KeepOldStoreFile(form))
            return false;
        // Kept once for this start: a later save, after this one failed,
        // must not add the same lines again.
        form.StoreFileHoldsDroppedLines = false;
    }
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
