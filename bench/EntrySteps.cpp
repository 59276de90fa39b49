#include "bench/EntrySteps.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

void Type(const std::string& text)
{
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
}

// Typing replaces what a field holds, as after selecting it all with the mouse
// (Ctrl+A would be refused by the amount fields' key filter).
void Overwrite(const std::string& text)
{
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        field->selectAll();
    Type(text);
}

void PressEnter()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

void TypeRunningNumber(const FundEntry& fund)
{
    Type(fund.RunningNumber);
}

void PressEnterToSelect()
{
    PressEnter();
}

void TypeAmounts(const FundEntry& fund)
{
    const std::vector<std::string>& amounts = fund.TypedAmounts;
    for (std::size_t i = 0; i + 1 < amounts.size(); ++i) {
        Overwrite(amounts[i]);
        PressEnter();
    }
    Overwrite(amounts.back()); // the balance; the store button follows
}

void ClickStore(TForm1& form)
{
    QTest::mouseClick(ControlsOf(form).Button1, Qt::LeftButton);
}

void Repaint()
{
    QApplication::processEvents();
}

void EnterAllFunds(TForm1& form)
{
    for (const FundEntry& fund : Funds()) {
        TypeRunningNumber(fund);
        PressEnterToSelect();
        Repaint();
        TypeAmounts(fund);
        Repaint();
        ClickStore(form);
        Repaint();
    }
}
