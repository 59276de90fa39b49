// Start-up: the show handler runs the start-up sequence once, with the
// launch check, the master data, the data folder's lock and the store file;
// a refusal shows its message and closes the window. The "Ende" button and
// the window's close button, which ask before unsaved store lines are lost,
// and the end of the desktop session.
#include "app/BuildSettings.h"
#include "app/DataFolderLock.h"
#include "app/MasterData.h"
#include "app/StartupMessages.h"
#include "app/TForm1.h"
#include "entry/EntryMessages.h"
#include "entry/IntermediateStore.h"
#include "platform/core/AnsiText.h"
#include "platform/core/FileCopy.h"
#include "platform/core/FileMessages.h"
#include "platform/core/NativePath.h"
#include "platform/core/FileSetRecord.h"
#include "platform/core/LeftoverTemporaries.h"
#include "platform/core/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowActivation.h"
#include "transfer/ProgramFiles.h"
#include "transfer/Transfer.h"
#include "transfer/TransferMessages.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <optional>

namespace {

std::string Argument(const QStringList& arguments, int index)
{
    return index < arguments.size() ? QStringToAnsi(arguments.at(index)) : std::string();
}

} // namespace

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // A start-up cut short by an exception (memory exhausted, say) has
        // read only part of what the window needs: a save would then write an
        // empty store over the file it never read. The error box shows the
        // exception, and the program ends as after a refusal. An exception
        // inside an event that start-up causes (a control's change event as
        // it is disabled) is shown where that event is handled and never
        // reaches FormShow: any exception shown before the window is ready
        // ends the start as well.
        const std::size_t exceptionsBefore = ExceptionsShown();
        const bool started = CallHandler([this] {
            FormShow();
            // Focus events, and with them the fields' exits, flow only in the
            // active window. Take the activation rather than wait for it: a
            // desktop without a window manager never gives it on its own.
            if (!startupRefused_)
                ActivateWindowOf(this);
        });
        if (!started || ExceptionsShown() != exceptionsBefore)
            EndStartup();
    }
}

void TForm1::FormShow()
{
    setWindowTitle(windowTitle() + QString::fromUtf8(" (Stand: 31.07.2011)"));

    // The path stays the system's own: converted to cp1252, a folder named
    // with a character cp1252 lacks would no longer be found.
    MasterFile = arguments_.isEmpty() ? std::string() : NativePath(arguments_.at(0));
    const std::string launchToken = Argument(arguments_, 1);
    MinijobFund = false;

    if (launchToken != LaunchTokenSetting)
        return Refuse(LaunchRefusal());
    if (!FileExists(MasterFile))
        return Refuse(MissingMasterFileRefusal(MasterFile));
    const std::optional<TextLines> lines = ReadTextFileHead(MasterFile, MasterDataLineCount, MasterDataMaxLineLength);
    if (!lines)
        return Refuse(FileReadErrorMessage(MasterFile));
    const MasterDataResult master = ReadMasterData(*lines, MasterFile);
    if (master.Refused())
        return Refuse(master.Refusal);

    BillingMonth = master.Data.BillingMonth;
    Label1->setText(AnsiToShownQString(BillingMonthLabel(BillingMonth)));
    CompanyName = master.Data.CompanyName;
    Label2->setText(AnsiToShownQString(CompanyName));
    CompanyNumber = master.Data.CompanyNumber;
    Label3->setText(AnsiToShownQString("Betriebsnummer " + CompanyNumber));
    Label4->setText("Stammdatendatei " + ShownPath(MasterFile));
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->adjustSize();
    DataDir = DataDirOf(MasterFile);
    SetFundList(master.Data.FundList);

    // Held until the window goes; a refused start lets go at once, so that
    // it leaves nothing behind in the folder.
    lock_ = new DataFolderLock(DataDir, this);
    if (!lock_->Refusal().isEmpty())
        return Refuse(lock_->Refusal());

    // A store file that is there but cannot be read must not be replaced by
    // the empty lines of this run at the next save: end instead.
    StoreFileLoad store = LoadStoreFile(DataDir, FundList);
    if (store.Refusal)
        return Refuse(*store.Refusal);
    SetStoreList(std::move(store.StoreList));
    StoreFile = store.State;

    SetAmountEditsEnabled(false);
    Button1->setEnabled(false);

    // A billing month the period values cannot be derived from would give
    // records and file names the host cannot use.
    if (!IsUsableBillingMonth(BillingMonth))
        return Refuse(DamagedMasterFileRefusal(MasterFile));
    const PeriodValues period = DerivePeriodValues(BillingMonth);
    PrevPeriod = period.PrevPeriod;
    PrevYear = period.PrevYear;
    PrevMonthYear = period.PrevMonthYear;

    // Held by this copy alone, the folder can be cleared of what writes cut
    // short by the end of an earlier copy left behind: the export files of
    // this month it was replacing as a set are finished first, from their
    // waiting temporaries; a record of any other files is left alone. A file
    // that cannot be replaced now keeps the set's record and the temporaries
    // it names for the next start, and the clerk is told.
    const UnfinishedFileSet unfinished = FinishInterruptedFileSet(DataDir, ExportFileNames(PrevMonthYear));
    RemoveLeftoverTemporaries(DataDir, IsReplacedProgramFileName);
    // A store file being added to BNWZW.ALT when the earlier copy ended is
    // cut off again there: BNWZW.TMP still holds its lines, as the save stops
    // before it until the addition is whole. Should that fail, the next save
    // tries again before it adds, and says so when it cannot.
    static_cast<void>(UndoInterruptedAddition(OldStoreFilePath(DataDir)));

    if (unfinished.RecordInTheWay != SetRecordInTheWay::None)
        ShowMessage(SetRecordInTheWayNotice(DataDir, unfinished.RecordInTheWay));
    if (unfinished.Fault != WriteFault::None)
        ShowMessage(UnfinishedExportSetNotice(DataDir, unfinished.FileName, unfinished.Fault));
    for (const QString& notice : master.Data.Notices)
        ShowMessage(notice);
    if (store.Notice)
        ShowMessage(*store.Notice);
    Edit50->setFocus(Qt::OtherFocusReason);
}

void TForm1::Refuse(QString message)
{
    // The folder is free while the clerk reads the message.
    delete lock_;
    lock_ = nullptr;
    ShowMessage(message);
    EndStartup();
}

void TForm1::EndStartup()
{
    // Let go first: should the rest fail too, the process's end releases
    // the lock, and no later start finds the folder held.
    delete lock_;
    lock_ = nullptr;
    if (startupRefused_)
        return;
    startupRefused_ = true;
    // Nothing of the window may act before it closes.
    setEnabled(false);
    // Close once the show event is over: closing the main window ends the program.
    QMetaObject::invokeMethod(this, &TForm1::Button4Click, Qt::QueuedConnection);
}

void TForm1::Button4Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // An exception on the way (memory exhausted as the file is written) is
    // shown, and keeps the window with what it holds.
    bool mayEnd = false;
    CallHandler([&] { mayEnd = AskToSaveBeforeEnd(); });
    event->setAccepted(mayEnd);
    if (mayEnd) {
        // Closed, the window is done with the folder: another copy may take it.
        delete lock_;
        lock_ = nullptr;
    }
}

bool TForm1::HoldsWorkToLose() const
{
    // A refused start has nothing of the clerk's; lines the clerk chose to
    // leave unsaved are not asked about again.
    return !startupRefused_ && HoldsUnsavedLines(StoreList, StoreFile) && StoreList != leftUnsaved_;
}

bool TForm1::AskToSaveBeforeEnd()
{
    if (!HoldsWorkToLose())
        return true;
    switch (AskQuestion(UnsavedStoreQuestion())) {
    case QuestionAnswer::Yes:
        return SaveStore();
    case QuestionAnswer::No:
        leftUnsaved_ = StoreList;
        return true;
    case QuestionAnswer::Cancel:
        break;
    }
    return false;
}

bool TForm1::SessionEnds(bool mayAsk)
{
    if (mayAsk)
        return AskToSaveBeforeEnd();
    if (!HoldsWorkToLose())
        return true;
    // Nobody may be asked, so nothing the clerk stored is dropped. A failure
    // is shown once the session manager has its answer: a box now would hold
    // the desktop up while it must not wait for the clerk.
    if (std::optional<QString> failure = SaveStoreFile(DataDir, StoreList, StoreFile))
        QMetaObject::invokeMethod(
            this, [message = std::move(*failure)] { ShowMessage(message); }, Qt::QueuedConnection);
    return true;
}
