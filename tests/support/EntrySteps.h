#pragma once
// Steps of entering amounts as a person takes them, and what they look at:
// a small company with an ordinary fund and the Minijob-Zentrale, selecting a
// fund by typing its running number, the lines of the store view.

#include "support/FormDriver.h"

#include <QApplication>
#include <QStringList>
#include <string>
#include <vector>

// Fund list: "07 / 87654321 / BKK-A ...", "05 / 98000006 / MINIJOB ...",
// "01 / 11111111 / AOK ...".
inline MasterDataBuilder SmallCompany(const std::string& billingMonth = "0312")
{
    MasterDataBuilder m;
    m.BillingMonth = billingMonth;
    m.Fund(0, "7", "BKK-A", "Betriebskrankenkasse A", "87654321");
    m.Fund(2, "05", "MINIJOB", "Minijob-Zentrale", "98000006");
    m.Fund(5, "1", "AOK", "AOK Bayern", "11111111");
    return m;
}

// Clicks into the running-number field, replaces its text and presses Enter.
inline void SelectFund(FormDriver& run, const char* runningNumber)
{
    run.Click(ControlsOf(*run.Form).Edit50);
    ControlsOf(*run.Form).Edit50->selectAll();
    run.Type(runningNumber);
    run.Key(Qt::Key_Return);
}

// Types into the focused widget, also characters that QTest::keyClicks cannot
// (umlauts): each as the key of its capital letter carrying the character.
inline void TypeKeys(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        if (c.unicode() < 0x80)
            QTest::keyClick(focused, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focused, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// The display lines of a memo.
inline std::vector<std::string> MemoLines(const QPlainTextEdit* memo)
{
    std::vector<std::string> lines;
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    return lines;
}

// The texts of the 17 amount fields by name, "Edit1=..." for the non-empty ones.
inline std::string FilledAmounts(const TForm1& form)
{
    std::string filled;
    for (const QLineEdit* field : ControlsOf(form).AmountFields()) {
        if (!field->text().isEmpty())
            filled += field->objectName().toStdString() + "=" + field->text().toStdString() + " ";
    }
    return filled;
}
