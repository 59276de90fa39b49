#include "app/TForm1.h"

#include "app/DataFolderLock.h"
#include "app/MasterData.h"
#include "entry/AmountInput.h"
#include "entry/IntermediateStore.h"
#include "platform/AnsiText.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <optional>

namespace {

// The launch token is a build setting (SALDIVO_LAUNCH_TOKEN), shared with the host.
constexpr const char* kLaunchToken = SALDIVO_LAUNCH_TOKEN;

std::string Argument(const QStringList& arguments, int index)
{
    return index < arguments.size() ? QStringToAnsi(arguments.at(index)) : std::string();
}

// The character a key press types, as the key filters see it: Enter is 13 and
// Backspace 8; keys that type nothing (arrows, Delete, Tab) give none and reach
// the field untouched.
std::optional<char> KeyCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Backspace:
        return '\b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return std::nullopt;
    default:
        break;
    }
    if (event.text().isEmpty())
        return std::nullopt;
    return QStringToAnsi(event.text().left(1)).front();
}

// Leaving a field means the focus went to another control of the window; the
// window losing the activation, or a popup or message box opening, is no exit.
bool IsExitReason(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
           reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

} // namespace

TForm1::TForm1(QStringList arguments, QWidget* parent)
    : QWidget(parent)
    , arguments_(std::move(arguments))
{
    CreateControls();
    PrintDialog1 = new PrintDialog(this);
    ConnectHandlers();
    InstallAmountInputRules(*this);
}

TForm1::~TForm1()
{
    delete PrintDialog1;
}

QLineEdit* TForm1::EditNamed(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

std::array<QLineEdit*, 17> TForm1::AmountEdits() const
{
    return {Edit1, Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  Edit7,  Edit8, Edit9,
            Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit53};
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
    QTextCursor row(Memo3->document()->findBlockByNumber(static_cast<int>(index)));
    if (row.isNull() || Memo3->document()->blockCount() != static_cast<int>(StoreList.size())) {
        Memo3->setPlainText(JoinForMemo(StoreList));
        return;
    }
    row.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    row.insertText(AnsiToQString(StoreList[index]));
}

// ---------------------------------------------------------------------------
// Event plumbing: OnKeyPress, OnExit and OnClick of the form description.

void TForm1::ConnectHandlers()
{
    OnKeyPress(Edit50, [this](char& key) { Edit50KeyPress(key); });
    OnExit(Edit50, [this] { Edit50Exit(); return true; });
    OnKeyPress(Edit52, [this](char& key) { Edit52KeyPress(key); });
    OnExit(Edit52, [this] { Edit52Exit(); return true; });

    OnKeyPress(Edit1, [this](char& key) { Edit1KeyPress(key); });
    OnKeyPress(Edit2, [this](char& key) { Edit2KeyPress(key); });
    OnKeyPress(Edit3, [this](char& key) { Edit3KeyPress(key); });
    OnKeyPress(Edit4, [this](char& key) { Edit4KeyPress(key); });
    OnKeyPress(Edit5, [this](char& key) { Edit5KeyPress(key); });
    OnKeyPress(Edit6, [this](char& key) { Edit6KeyPress(key); });
    OnKeyPress(Edit7, [this](char& key) { Edit7KeyPress(key); });
    OnKeyPress(Edit8, [this](char& key) { Edit8KeyPress(key); });
    OnKeyPress(Edit9, [this](char& key) { Edit9KeyPress(key); });
    OnKeyPress(Edit10, [this](char& key) { Edit10KeyPress(key); });
    OnKeyPress(Edit11, [this](char& key) { Edit11KeyPress(key); });
    OnKeyPress(Edit12, [this](char& key) { Edit12KeyPress(key); });
    OnKeyPress(Edit13, [this](char& key) { Edit13KeyPress(key); });
    OnKeyPress(Edit14, [this](char& key) { Edit14KeyPress(key); });
    OnKeyPress(Edit15, [this](char& key) { Edit15KeyPress(key); });
    OnKeyPress(Edit16, [this](char& key) { Edit16KeyPress(key); });
    OnKeyPress(Edit53, [this](char& key) { Edit53KeyPress(key); });
    for (QLineEdit* amount : AmountEdits())
        OnExit(amount, [this, amount] { return Edit1Exit(amount); });

    OnClick(EndeButton, [this] { EndeButtonClick(); });
    OnClick(Button2, [this] { Button2Click(); });
    OnClick(Button1, [this] { Button1Click(); });
    OnClick(Button4, [this] { Button4Click(); });
}

void TForm1::OnKeyPress(QObject* field, std::function<void(char&)> handler)
{
    keyPressHandlers_.emplace_back(field, std::move(handler));
    field->installEventFilter(this);
}

void TForm1::OnExit(QObject* field, std::function<bool()> handler)
{
    exitHandlers_.emplace_back(field, std::move(handler));
    field->installEventFilter(this);
}

void TForm1::OnClick(QPushButton* button, std::function<void()> handler)
{
    // A click first moves the focus to the button, which leaves the field that
    // had it. When that field refused to be left (its format test failed), the
    // focus is back in the field and the button must not act.
    connect(button, &QPushButton::clicked, this, [button, handler = std::move(handler)] {
        if (button->hasFocus())
            handler();
    });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (auto& [field, handler] : keyPressHandlers_) {
            if (field != watched)
                continue;
            const std::optional<char> typed = KeyCharacter(*static_cast<QKeyEvent*>(event));
            if (!typed)
                return false;
            char key = *typed;
            handler(key);
            if (key == '\0')
                return true; // swallowed
            if (key != *typed) {
                if (auto* edit = qobject_cast<QLineEdit*>(watched))
                    edit->insert(AnsiToQString(std::string(1, key)));
                return true;
            }
            return false;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        if (inExit_ || !IsExitReason(reason) || (next && next->window() != this))
            return false;
        for (auto& [field, handler] : exitHandlers_) {
            if (field != watched)
                continue;
            inExit_ = true;
            handler();
            inExit_ = false;
            // A handler that put the focus back into its field has undone the
            // exit; the field keeps behaving as focused.
            return static_cast<QWidget*>(watched)->hasFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Start-up.

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
        // Focus events, and with them the fields' exits, flow only in the
        // active window. Ask for the activation rather than wait for it: a
        // desktop without a window manager never gives it on its own.
        if (!startupRefused_)
            activateWindow();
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

    if (launchToken != kLaunchToken)
        return Refuse(LaunchRefusal());
    if (!FileExists(MasterFile))
        return Refuse(MissingMasterFileRefusal(MasterFile));
    const std::optional<TextLines> lines = ReadTextFile(MasterFile);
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
    Label4->setText(AnsiToQString("Stammdatendatei " + ShownPath(MasterFile)));
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->adjustSize();
    DataDir = DataDirOf(MasterFile);
    SetFundList(master.Data.FundList);

    // Held until the window goes; a refused start lets go at once, so that
    // it leaves nothing behind in the folder.
    auto* lock = new DataFolderLock(DataDir, this);
    const auto refuseAndUnlock = [&](const std::string& message) {
        delete lock;
        Refuse(message);
    };
    if (lock->HeldByAnotherCopy())
        return refuseAndUnlock(SecondCopyRefusal(DataDir));

    // A store file that is there but cannot be read must not be replaced by
    // the empty lines of this run at the next save: end instead.
    if (const std::optional<std::string> unreadable = LoadStoreFile(*this))
        return refuseAndUnlock(*unreadable);

    SetAmountEditsEnabled(*this, false);
    Button1->setEnabled(false);

    // A billing month the period values cannot be derived from would give
    // records and file names the host cannot use.
    if (!IsUsableBillingMonth(BillingMonth))
        return refuseAndUnlock(DamagedMasterFileRefusal(MasterFile));
    const PeriodValues period = DerivePeriodValues(BillingMonth);
    PrevPeriod = period.PrevPeriod;
    PrevYear = period.PrevYear;
    PrevMonthYear = period.PrevMonthYear;

    for (const std::string& notice : master.Data.Notices)
        ShowMessage(notice);
    Edit50->setFocus(Qt::OtherFocusReason);
}

void TForm1::Refuse(const std::string& message)
{
    ShowMessage(message);
    startupRefused_ = true;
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
    QPalette palette = field->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, color);
    field->setPalette(palette);
}

QColor FieldColor(const QLineEdit* field)
{
    return field->palette().color(QPalette::Active, QPalette::Base);
}

void SetAmountEditsEnabled(TForm1& form, bool enabled)
{
    for (QLineEdit* field : form.AmountEdits())
        field->setEnabled(enabled);
    if (!enabled) {
        for (QLineEdit* field : form.AmountEdits())
            SetFieldColor(field, FieldColorOff());
    }
}
