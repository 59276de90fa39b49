#include "app/TForm1.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/SessionEnd.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterCanvas.h"

#include <QTimer>

TForm1::TForm1(QStringList arguments, QWidget* parent)
    : QWidget(parent)
    , arguments_(std::move(arguments))
{
    CreateControls();
    PrintDialog1 = new PrintDialog(this);
    WhenSessionEnds(this, [this](bool mayAsk) { return SessionEnds(mayAsk); });
}

TForm1::~TForm1()
{
    delete PrintDialog1;
}

const FormControls& ControlsOf(const TForm1& form)
{
    return form;
}

QPrinterCanvas& TForm1::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinterCanvas>();
    return *printer_;
}

std::array<TEdit*, ContributionLineCount> FormControls::AmountFields() const
{
    std::array<TEdit*, ContributionLineCount> fields{};
    for (std::size_t i = 0; i < Rows.size(); ++i)
        fields[i] = Rows[i].Amount;
    return fields;
}

namespace {

// The memos show the files' lines as they stand, one display line each: a
// character of a line that would act (a tab, a control) shows as a sign.
QString JoinForMemo(const TextLines& lines)
{
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += AnsiToShownQString(lines[i]);
    }
    return text;
}

} // namespace

void TForm1::SetFundList(TextLines lines)
{
    FundList = std::move(lines);
    Memo2->SetText(JoinForMemo(FundList));
}

void TForm1::SetStoreList(TextLines lines)
{
    StoreList = std::move(lines);
    Memo3->SetText(JoinForMemo(StoreList));
}

void TForm1::SetStoreLine(std::size_t index, std::string line)
{
    const bool viewHoldsList = Memo3->document()->blockCount() == static_cast<int>(StoreList.size());
    // A fund stored again with the same amounts leaves its line as it was:
    // the view shows it already, and laying it out and repainting it again
    // would change nothing the clerk sees.
    if (viewHoldsList && StoreList.at(index) == line)
        return;
    StoreList.at(index) = std::move(line);
    // Replace only the changed row: setting the whole text again would lay out
    // every store line anew on each store, and scroll the view back to the top.
    if (!viewHoldsList) {
        Memo3->setPlainText(JoinForMemo(StoreList));
        return;
    }
    Memo3->ReplaceLine(static_cast<int>(index), AnsiToShownQString(StoreList[index]));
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

void TForm1::SetAmountFieldsOn(const std::array<bool, ContributionLineCount>& on)
{
    // Each field goes straight to its final colour and state; a field that
    // already has them is not touched, so that nothing is repainted for it.
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        QLineEdit* field = Rows[i].Amount;
        SetFieldColor(field, on[i] ? FieldColorOn() : FieldColorOff());
        // Qt would hand the focus of a field it disables on along the Tab
        // order, through fields that would then be repainted for nothing.
        if (!on[i] && field->hasFocus())
            field->clearFocus();
        field->setEnabled(on[i]);
    }
}

void TForm1::SetAmountEditsEnabled(bool enabled)
{
    for (QLineEdit* field : AmountFields())
        field->setEnabled(enabled);
    if (!enabled) {
        for (QLineEdit* field : AmountFields())
            SetFieldColor(field, FieldColorOff());
    }
}
