#include "platform/ui/MessageBox.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/WindowActivation.h"

#include <QMessageBox>

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

void ShowMessage(const std::string& text, const std::string& caption)
{
    const QString shownText = ShownTextToQString(text);
    const QString shownCaption = ShownTextToQString(caption);
    if (Handler())
        Handler()(shownText, shownCaption);
    else
        ShowPlainTextBox(BoxIcon::None, shownCaption, shownText);
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

void ShowPlainTextBox(BoxIcon icon, const QString& caption, const QString& text)
{
    ModalScope modal;
    QMessageBox box(icon == BoxIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption.isEmpty() ? QStringLiteral(" ") : caption, {}, QMessageBox::Ok, modal.Owner());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}
