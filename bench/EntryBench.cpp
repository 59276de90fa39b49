// Selecting a fund and storing it, 50 funds in a row, through key presses and
// clicks on the shown window. Only the two steps the clerk waits for are
// timed, each with the repaint that follows it: the selection on Enter in the
// running-number field, and the store on the click on the store button.
// Typing the running number and the amounts is not.
//
// Its floor: the plain window (PlainWindow.h) given the same Enter and the
// same click, and then, by plain Qt calls, the same changes the program's
// window showed after each step (texts, enabled states and colours of the
// fields, the store line, the focus), recorded from the program's window in
// an untimed round; each with the repaint that follows it.
#include "bench/Company.h"
#include "bench/EntrySteps.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/Window.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Counts the widgets of one window that paint themselves: a field, button or
// memo is painted only when something marked it changed.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(const QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    long Paints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched != &window_) {
            if (const auto* widget = qobject_cast<const QWidget*>(watched); widget && widget->window() == &window_)
                ++Paints;
        }
        return false;
    }

private:
    const QWidget& window_;
};

// Seconds spent in a step's handlers and in the repaint after it.
struct StepTimes {
    double HandlerSeconds = 0;
    double RepaintSeconds = 0;
    double Total() const { return HandlerSeconds + RepaintSeconds; }

    void Add(const std::function<void()>& step)
    {
        QElapsedTimer watch;
        watch.start();
        step();
        HandlerSeconds += SecondsOf(watch);
        watch.start();
        Repaint();
        RepaintSeconds += SecondsOf(watch);
    }
};

// The widgets painted per fund by the selection and by the store, from one
// more untimed round over the 50 funds.
std::pair<double, double> PaintsPerFund(TForm1& form)
{
    long selecting = 0, storing = 0;
    for (const FundEntry& fund : Funds()) {
        TypeRunningNumber(fund);
        Repaint();
        {
            const PaintCounter paints(form);
            PressEnterToSelect();
            Repaint();
            selecting += paints.Paints;
        }
        TypeAmounts(fund);
        Repaint();
        {
            const PaintCounter paints(form);
            ClickStore(form);
            Repaint();
            storing += paints.Paints;
        }
    }
    return {static_cast<double>(selecting) / FundCount, static_cast<double>(storing) / FundCount};
}

// What the clerk sees of a window: every line edit's text, enabled state and
// colour, which buttons are enabled (the store button goes on with the
// selection and off with the store), the lines of the memos, and where the
// focus is.
struct WindowState {
    struct Field {
        QString Text;
        bool Enabled;
        QColor Base;
    };
    std::map<QString, Field> Fields;
    std::map<QString, bool> ButtonsEnabled;
    std::map<QString, QStringList> MemoLines;
    QString Focused;
};

WindowState StateOf(const QWidget& window)
{
    WindowState state;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        state.Fields[edit->objectName()] = {edit->text(), edit->isEnabled(), edit->palette().color(QPalette::Base)};
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        state.ButtonsEnabled[button->objectName()] = button->isEnabled();
    for (const QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
        state.MemoLines[memo->objectName()] = memo->toPlainText().split(QLatin1Char('\n'));
    if (const QWidget* focused = window.focusWidget())
        state.Focused = focused->objectName();
    return state;
}

void SetMemoLines(QPlainTextEdit& memo, const QStringList& lines)
{
    QTextDocument& document = *memo.document();
    if (document.blockCount() != lines.size()) {
        memo.setPlainText(lines.join(QLatin1Char('\n')));
        return;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const QTextBlock block = document.findBlockByNumber(i);
        if (block.text() == lines[i])
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(lines[i]);
    }
}

// Gives the plain window the state by plain Qt calls, each only where the
// window shows something else.
void ApplyState(QWidget& window, const WindowState& state)
{
    for (const auto& [name, field] : state.Fields) {
        auto* edit = window.findChild<QLineEdit*>(name);
        if (!edit)
            throw std::runtime_error("the plain window has no field " + name.toStdString());
        if (edit->text() != field.Text)
            edit->setText(field.Text);
        if (edit->isEnabled() != field.Enabled)
            edit->setEnabled(field.Enabled);
        if (edit->palette().color(QPalette::Base) != field.Base) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, field.Base);
            edit->setPalette(palette);
        }
    }
    for (const auto& [name, enabled] : state.ButtonsEnabled) {
        auto* button = window.findChild<QPushButton*>(name);
        if (!button)
            throw std::runtime_error("the plain window has no button " + name.toStdString());
        if (button->isEnabled() != enabled)
            button->setEnabled(enabled);
    }
    for (const auto& [name, lines] : state.MemoLines) {
        if (auto* memo = window.findChild<QPlainTextEdit*>(name))
            SetMemoLines(*memo, lines);
    }
    QWidget* focused = window.findChild<QWidget*>(state.Focused);
    if (focused && window.focusWidget() != focused)
        focused->setFocus(Qt::OtherFocusReason);
}

// The program's window after each of a fund's four steps, from one round.
struct FundStates {
    WindowState Number, Selected, Typed, Stored;
};

template <typename Widget>
Widget* Named(QWidget& window, const QString& name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (!widget)
        throw std::runtime_error("the plain window has no control " + name.toStdString());
    return widget;
}

// What a timed step changes in the plain window: found once, untimed, from
// the program's window before and after the step, and resolved to the plain
// window's widgets, so that the step makes these changes and nothing else,
// as a hand-written window that knows its widgets and what it changes would.
struct Changes {
    std::vector<std::pair<QLineEdit*, QString>> Texts;
    std::vector<std::pair<QWidget*, bool>> Enabled;
    std::vector<std::pair<QLineEdit*, QColor>> Bases;
    struct Line {
        QPlainTextEdit* Memo;
        int Index;
        QString Text;
    };
    std::vector<Line> Lines;
    std::vector<std::pair<QPlainTextEdit*, QString>> WholeMemos; // where the number of lines changed
    QWidget* Focus = nullptr;
};

Changes ChangesBetween(QWidget& window, const WindowState& before, const WindowState& after)
{
    Changes changes;
    for (const auto& [name, field] : after.Fields) {
        const WindowState::Field& was = before.Fields.at(name);
        auto* edit = Named<QLineEdit>(window, name);
        if (field.Text != was.Text)
            changes.Texts.emplace_back(edit, field.Text);
        if (field.Enabled != was.Enabled)
            changes.Enabled.emplace_back(edit, field.Enabled);
        if (field.Base != was.Base)
            changes.Bases.emplace_back(edit, field.Base);
    }
    for (const auto& [name, enabled] : after.ButtonsEnabled) {
        if (enabled != before.ButtonsEnabled.at(name))
            changes.Enabled.emplace_back(Named<QPushButton>(window, name), enabled);
    }
    for (const auto& [name, lines] : after.MemoLines) {
        const QStringList& was = before.MemoLines.at(name);
        auto* memo = Named<QPlainTextEdit>(window, name);
        if (lines.size() != was.size()) {
            changes.WholeMemos.emplace_back(memo, lines.join(QLatin1Char('\n')));
            continue;
        }
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i] != was[i])
                changes.Lines.push_back({memo, i, lines[i]});
        }
    }
    if (!after.Focused.isEmpty())
        changes.Focus = Named<QWidget>(window, after.Focused);
    return changes;
}

void Apply(QWidget& window, const Changes& changes)
{
    for (const auto& [edit, text] : changes.Texts)
        edit->setText(text);
    for (const auto& [widget, enabled] : changes.Enabled)
        widget->setEnabled(enabled);
    for (const auto& [edit, base] : changes.Bases) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, base);
        edit->setPalette(palette);
    }
    for (const Changes::Line& line : changes.Lines) {
        QTextCursor cursor(line.Memo->document()->findBlockByNumber(line.Index));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(line.Text);
    }
    for (const auto& [memo, text] : changes.WholeMemos)
        memo->setPlainText(text);
    if (changes.Focus && window.focusWidget() != changes.Focus)
        changes.Focus->setFocus(Qt::OtherFocusReason);
}

// A fund's two timed steps in the plain window.
struct PlainSteps {
    Changes Selecting, Storing;
};

std::vector<PlainSteps> PlainStepsOf(QWidget& plain, const std::vector<FundStates>& round)
{
    std::vector<PlainSteps> steps;
    for (const FundStates& fund : round)
        steps.push_back({ChangesBetween(plain, fund.Number, fund.Selected), ChangesBetween(plain, fund.Typed, fund.Stored)});
    return steps;
}

std::vector<FundStates> RecordRound(TForm1& form)
{
    std::vector<FundStates> round;
    for (const FundEntry& fund : Funds()) {
        FundStates states;
        TypeRunningNumber(fund);
        Repaint();
        states.Number = StateOf(form);
        PressEnterToSelect();
        Repaint();
        states.Selected = StateOf(form);
        TypeAmounts(fund);
        Repaint();
        states.Typed = StateOf(form);
        ClickStore(form);
        Repaint();
        states.Stored = StateOf(form);
        round.push_back(std::move(states));
    }
    return round;
}

// Makes the window the active one, as the clerk's window is while typing:
// only there does the focused field show its focus frame and caret, and the
// window's keys go to its focused field.
void Activate(QWidget& window)
{
    QApplication::setActiveWindow(&window);
    Repaint();
}

// One round of the floor; seconds of the two steps per fund. Before each
// step, untimed, the plain window is given the state the program's window
// had there; the step then makes the recorded changes.
double PlainRound(QWidget& plain, const std::vector<FundStates>& round, const std::vector<PlainSteps>& changes)
{
    StepTimes steps;
    auto* storeButton = plain.findChild<QPushButton*>(QStringLiteral("Button1"));
    Untimed([&plain] { Activate(plain); });
    for (std::size_t i = 0; i < round.size(); ++i) {
        Untimed([&] {
            ApplyState(plain, round[i].Number);
            Repaint();
        });
        steps.Add([&] {
            // To the plain window's own field: without one, QTest would
            // send the key to the program's focused field.
            QTest::keyClick(plain.focusWidget() ? plain.focusWidget() : &plain, Qt::Key_Return);
            Apply(plain, changes[i].Selecting);
        });
        Untimed([&] {
            ApplyState(plain, round[i].Typed);
            Repaint();
        });
        steps.Add([&] {
            QTest::mouseClick(storeButton, Qt::LeftButton);
            Apply(plain, changes[i].Storing);
        });
    }
    return steps.Total();
}

// One round of the program: seconds of the two steps per fund.
double ProgramRound(TForm1& form, StepTimes& selecting, StepTimes& storing)
{
    const double before = selecting.Total() + storing.Total();
    Untimed([&form] { Activate(form); });
    for (const FundEntry& fund : Funds()) {
        Untimed([&fund] {
            TypeRunningNumber(fund);
            Repaint();
        });
        selecting.Add(PressEnterToSelect);
        Untimed([&fund] {
            TypeAmounts(fund);
            Repaint();
        });
        storing.Add([&form] { ClickStore(form); });
    }
    return selecting.Total() + storing.Total() - before;
}

void BM_SelectAndStore50Funds(benchmark::State& state)
{
    Company company;
    const auto form = StartWindow(company.MasterFile());
    // Each round makes its own window the active one first.
    const auto plain = StartPlainWindow(Describe(*form));
    PrepareForTyping(*form);
    // Every round measured selects funds the round before stored, whose
    // amounts the selection shows: the round recorded must be such a one,
    // not the first, which selects funds not stored yet.
    RecordRound(*form);
    const std::vector<FundStates> round = RecordRound(*form);
    if (!plain->findChild<QPushButton*>(QStringLiteral("Button1"))) {
        Fail(state, "the plain window has no store button");
        return;
    }
    StepTimes selecting, storing;
    const TimedRun programRound = [&] { return ProgramRound(*form, selecting, storing); };
    std::vector<PlainSteps> changes;
    try {
        changes = PlainStepsOf(*plain, round);
    } catch (const std::exception& e) {
        Fail(state, e.what());
        return;
    }
    const TimedRun plainRound = [&] { return PlainRound(*plain, round, changes); };
    try {
        MeasureAgainstFloors(state, "BM_SelectAndStore50Funds", programRound, {{"plain_ms", plainRound}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
        return;
    }
    if (CountingInstructions())
        return;
    if (!IsStoredLine(form->StoreList.back()))
        Fail(state, "the funds were not stored");

    // Where the time goes, in milliseconds per fund.
    const double perFund = 1e3 / (static_cast<double>(state.iterations()) * FundCount);
    state.counters["select_ms"] = selecting.Total() * perFund;
    state.counters["store_ms"] = storing.Total() * perFund;
    state.counters["repaint_ms"] = (selecting.RepaintSeconds + storing.RepaintSeconds) * perFund;
    Activate(*form);
    const auto [selectPaints, storePaints] = PaintsPerFund(*form);
    state.counters["select_paints"] = selectPaints;
    state.counters["store_paints"] = storePaints;
}

} // namespace

BENCHMARK(BM_SelectAndStore50Funds)->Apply(Settings);
