#include "app/TForm1.h"

#include "app/BuildSettings.h"
#include "app/DataFolderLock.h"
#include "app/MasterData.h"
#include "app/ProgramFiles.h"
#include "entry/IntermediateStore.h"
#include "platform/core/AnsiText.h"
#include "platform/ui/Application.h"
#include "platform/core/FileMessages.h"
#include "platform/ui/HandlerCall.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/NativePath.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterCanvas.h"
#include "platform/core/SafeWrite.h"
#include "platform/core/TextFile.h"
#include "platform/ui/WindowActivation.h"

#include <QShowEvent>
#include <QTimer>
#include <optional>

namespace {

std::string Argument(const QStringList& arguments, int index)
{
    return index < arguments.size() ? QStringToAnsi(arguments.at(index)) : std::string();
}

} // namespace

TForm1::TForm1(QStringList arguments, QWidget* parent)
    : QWidget(parent)
    , arguments_(std::move(arguments))
{
    CreateControls();
    PrintDialog1 = new PrintDialog(this);
}

TForm1::~TForm1()
{
    delete PrintDialog1;
}

QPrinterCanvas& TForm1::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinterCanvas>();
    return *printer_;
}

std::array<TEdit*, ContributionLineCount> TForm1::AmountFields() const
{
    std::array<TEdit*, ContributionLineCount> fields{};
    for (std::size_t i = 0; i < Rows.size(); ++i)
        fields[i] = Rows[i].Amount;
    return fields;
}

namespace {

QString JoinForMemo(const TextLines& lines)
{
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += AnsiToQString(lines[i]);
    }
    return text;
}

} // namespace

void TForm1::SetFundList(TextLines lines)
{
    FundList = std::move(lines);
    Memo2->setPlainText(JoinForMemo(FundList));
}

void TForm1::SetStoreList(TextLines lines)
{
    StoreList = std::move(lines);
    Memo3->setPlainText(JoinForMemo(StoreList));
}

void TForm1::SetStoreLine(std::size_t index, std::string line)
{
    StoreList.at(index) = std::move(line);
    // Replace only the changed row: setting the whole text again would lay out
    // every store line anew on each store, and scroll the view back to the top.
    if (Memo3->document()->blockCount() != static_cast<int>(StoreList.size())) {
        Memo3->setPlainText(JoinForMemo(StoreList));
        return;
    }
    Memo3->ReplaceLine(static_cast<int>(index), AnsiToQString(StoreList[index]));
}

// ---------------------------------------------------------------------------
// Start-up.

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

void TForm1::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Once the window is on the screen, the printer is set up when the events
    // waiting now are done: the clerk sees the window first, and meets a
    // ready printer after the transfer.
    if (!printerPlanned_ && !startupRefused_) {
        printerPlanned_ = true;
        QTimer::singleShot(0, this, [this] { Printer(); });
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
    Label1->setText(AnsiToQString(BillingMonthLabel(BillingMonth)));
    CompanyName = master.Data.CompanyName;
    Label2->setText(AnsiToQString(CompanyName));
    CompanyNumber = master.Data.CompanyNumber;
    Label3->setText(AnsiToQString("Betriebsnummer " + CompanyNumber));
    Label4->setText(ShownTextToQString("Stammdatendatei " + ShownPath(MasterFile)));
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->adjustSize();
    DataDir = DataDirOf(MasterFile);
    SetFundList(master.Data.FundList);

    // Held until the window goes; a refused start lets go at once, so that
    // it leaves nothing behind in the folder.
    lock_ = new DataFolderLock(DataDir, this);
    if (!lock_->Refusal().empty())
        return Refuse(lock_->Refusal());

    // Held by this copy alone, the folder can be cleared of what writes cut
    // short by the end of an earlier copy left behind: export files it was
    // replacing as a set are finished first, from their waiting temporaries.
    FinishInterruptedFileSet(DataDir);
    RemoveLeftoverTemporaries(DataDir, IsReplacedProgramFileName);

    // A store file that is there but cannot be read must not be replaced by
    // the empty lines of this run at the next save: end instead.
    const StoreFileLoad store = LoadStoreFile(*this);
    if (store.Refusal)
        return Refuse(*store.Refusal);

    SetAmountEditsEnabled(*this, false);
    Button1->setEnabled(false);

    // A billing month the period values cannot be derived from would give
    // records and file names the host cannot use.
    if (!IsUsableBillingMonth(BillingMonth))
        return Refuse(DamagedMasterFileRefusal(MasterFile));
    const PeriodValues period = DerivePeriodValues(BillingMonth);
    PrevPeriod = period.PrevPeriod;
    PrevYear = period.PrevYear;
    PrevMonthYear = period.PrevMonthYear;

    for (const std::string& notice : master.Data.Notices)
        ShowMessage(notice);
    if (store.Notice)
        ShowMessage(*store.Notice);
    Edit50->setFocus(Qt::OtherFocusReason);
}

void TForm1::Refuse(std::string message)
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

// ---------------------------------------------------------------------------
// The amount fields' enabled state and colour.

QColor FieldColorOn()
{
    return QColor(255, 255, 255);
}

QColor FieldColorOff()
{
    return QColor(192, 192, 192);
}

void SetFieldColor(QLineEdit* field, const QColor& color)
{
    // A field already in this colour is left alone: it is not repainted.
    QPalette palette = field->palette();
    if (palette.color(QPalette::Active, QPalette::Base) == color &&
        palette.color(QPalette::Inactive, QPalette::Base) == color &&
        palette.color(QPalette::Disabled, QPalette::Base) == color)
        return;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, color);
    field->setPalette(palette);
}

QColor FieldColor(const QLineEdit* field)
{
    return field->palette().color(QPalette::Active, QPalette::Base);
}

void SetAmountFieldsOn(TForm1& form, const std::array<bool, ContributionLineCount>& on)
{
    // Each field goes straight to its final colour and state; a field that
    // already has them is not touched, so that nothing is repainted for it.
    for (std::size_t i = 0; i < form.Rows.size(); ++i) {
        QLineEdit* field = form.Rows[i].Amount;
        SetFieldColor(field, on[i] ? FieldColorOn() : FieldColorOff());
        // Qt would hand the focus of a field it disables on along the Tab
        // order, through fields that would then be repainted for nothing.
        if (!on[i] && field->hasFocus())
            field->clearFocus();
        field->setEnabled(on[i]);
    }
}

void SetAmountEditsEnabled(TForm1& form, bool enabled)
{
    for (QLineEdit* field : form.AmountFields())
        field->setEnabled(enabled);
    if (!enabled) {
        for (QLineEdit* field : form.AmountFields())
            SetFieldColor(field, FieldColorOff());
    }
}
