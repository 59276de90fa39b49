// Selecting a fund and storing it, 50 funds in a row, through key presses and
// clicks on the shown window. Only the two steps the clerk waits for are
// timed, each with the repaint that follows it: the selection on Enter in the
// running-number field, and the store on the click on the store button.
// Typing the running number and the amounts is not.
#include "bench/Company.h"
#include "bench/EntrySteps.h"
#include "bench/Measure.h"
#include "bench/Window.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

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
        const Stopwatch handling;
        step();
        HandlerSeconds += handling.Seconds();
        const Stopwatch repainting;
        Repaint();
        RepaintSeconds += repainting.Seconds();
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

void BM_SelectAndStore50Funds(benchmark::State& state)
{
    Company company;
    const auto form = StartWindow(company.MasterFile());
    PrepareForTyping(*form);
    StepTimes selecting, storing;
    for (auto _ : state) {
        const double before = selecting.Total() + storing.Total();
        for (const FundEntry& fund : Funds()) {
            TypeRunningNumber(fund);
            Repaint();
            selecting.Add(PressEnterToSelect);
            TypeAmounts(fund);
            Repaint();
            storing.Add([&form] { ClickStore(*form); });
        }
        state.SetIterationTime(selecting.Total() + storing.Total() - before);
    }
    if (!IsStoredLine(form->StoreList.back()))
        state.SkipWithError("the funds were not stored");

    // Where the time goes, in milliseconds per fund.
    const double perFund = 1e3 / (static_cast<double>(state.iterations()) * FundCount);
    state.counters["select_ms"] = selecting.Total() * perFund;
    state.counters["store_ms"] = storing.Total() * perFund;
    state.counters["repaint_ms"] = (selecting.RepaintSeconds + storing.RepaintSeconds) * perFund;
    const auto [selectPaints, storePaints] = PaintsPerFund(*form);
    state.counters["select_paints"] = selectPaints;
    state.counters["store_paints"] = storePaints;
}

} // namespace

BENCHMARK(BM_SelectAndStore50Funds)->Apply(Settings);
