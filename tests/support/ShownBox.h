#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// What a real modal message box showed, read by the event loop the box runs;
// the icon starts as one no box here has, so a box that never came fails.
struct ShownBox {
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::Question;
    int Buttons = -1;
};

inline ShownBox OkTheBoxShownBy(const std::function<void()>& show)
{
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.Title = box->windowTitle();
        shown.Text = box->text();
        shown.Icon = box->icon();
        shown.Buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    show();
    return shown;
}
