#include "platform/ui/MessageBox.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/WindowActivation.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

QuestionBoxHandler& QuestionHandler()
{
    static QuestionBoxHandler handler;
    return handler;
}

QuestionAnswer ShowQuestionBox(const QString& caption, const QString& text)
{
    ModalScope modal;
    QMessageBox box(QMessageBox::NoIcon, caption, {}, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    modal.Owner());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // The box closed otherwise (by the desktop, say) leaves no button clicked:
    // nothing was decided, so nothing happens.
    QAbstractButton* const clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes))
        return QuestionAnswer::Yes;
    if (clicked == box.button(QMessageBox::No))
        return QuestionAnswer::No;
    return QuestionAnswer::Cancel;
}

} // namespace

void ShowMessage(const QString& text, const QString& caption)
{
    const QString shownText = ShownText(text);
    const QString shownCaption = ShownText(caption);
    if (Handler())
        Handler()(shownText, shownCaption);
    else
        ShowPlainTextBox(BoxIcon::None, shownCaption, shownText);
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

QuestionAnswer AskQuestion(const QString& text, const QString& caption)
{
    const QString shownText = ShownText(text);
    const QString shownCaption = ShownText(caption);
    if (QuestionHandler())
        return QuestionHandler()(shownText, shownCaption);
    return ShowQuestionBox(shownCaption, shownText);
}

void SetQuestionBoxHandler(QuestionBoxHandler handler)
{
    QuestionHandler() = std::move(handler);
}

void ShowPlainTextBox(BoxIcon icon, const QString& caption, const QString& text)
{
    ModalScope modal;
    QMessageBox box(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption.isEmpty() ? QStringLiteral(" ") : caption, {}, QMessageBox::Ok, modal.Owner());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}
