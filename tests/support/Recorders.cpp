#include "support/Recorders.h"

#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialog.h"

#include <QPrinter>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

MessageRecorder::MessageRecorder()
{
    SetMessageBoxHandler([this](const QString& text, const QString& caption) {
        messages_.push_back({text, caption});
        if (action_)
            action_(messages_.back());
    });
    SetQuestionBoxHandler([this](const QString& text, const QString& caption) {
        messages_.push_back({text, caption, true});
        if (action_)
            action_(messages_.back());
        return answer_;
    });
}

MessageRecorder::~MessageRecorder()
{
    SetMessageBoxHandler({});
    SetQuestionBoxHandler({});
}

BeepCounter::BeepCounter()
{
    SetBeepHandler([this] { ++count_; });
}

BeepCounter::~BeepCounter()
{
    SetBeepHandler({});
}

ExceptionRecorder::ExceptionRecorder()
{
    SetExceptionHandler([this](const QString& text) { texts_.push_back(text); });
}

ExceptionRecorder::~ExceptionRecorder()
{
    SetExceptionHandler({});
}

PrintDialogRecorder::PrintDialogRecorder(Answer answer, std::string pdfPath, QPageLayout::Orientation orientation)
{
    SetPrintDialogHandler([=, this](QPrinter& printer) {
        ++asked_;
        proposed_ = printer.outputFileName().toStdString();
        if (answer == Answer::ConfirmPdf) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdfPath));
            printer.setPageOrientation(orientation);
        }
        switch (answer) {
        case Answer::Cancel:
            return PrintDialogResult::Cancelled;
        case Answer::NoPrinter:
            return PrintDialogResult::NoPrinter;
        case Answer::Fail:
            return PrintDialogResult::Failed;
        case Answer::ConfirmPdf:
        case Answer::ConfirmProposal:
            break;
        }
        return PrintDialogResult::Confirmed;
    });
}

PrintDialogRecorder::~PrintDialogRecorder()
{
    SetPrintDialogHandler({});
}

PaintRecorder::PaintRecorder()
{
    qApp->installEventFilter(this);
}

PaintRecorder::~PaintRecorder()
{
    qApp->removeEventFilter(this);
}

QRect PaintRecorder::PaintedArea(const QWidget* widget) const
{
    const auto found = areas_.find(widget);
    return found == areas_.end() ? QRect() : found->second;
}

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        if (const auto* widget = qobject_cast<const QWidget*>(watched))
            areas_[widget] |= static_cast<QPaintEvent*>(event)->rect();
    }
    return false;
}
