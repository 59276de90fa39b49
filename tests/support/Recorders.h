#pragma once
// Seams answered by tests: each recorder takes over its seam while it lives
// and gives the real dialog back when it goes.

#include "platform/ui/MessageBox.h"

#include <QObject>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

struct ShownMessage {
    QString Text;
    QString Caption;
    bool Question = false; // a question box (Ja, Nein, Abbrechen), not a message with OK
};

// Records every message box and answers OK at once, and every question box,
// answered as told (Abbrechen until then: an unexpected question ends
// nothing). An optional action runs while the box is "open", as the user's
// next step would.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    const std::vector<ShownMessage>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }
    void OnMessage(std::function<void(const ShownMessage&)> action) { action_ = std::move(action); }
    void AnswerQuestionsWith(QuestionAnswer answer) { answer_ = answer; }

private:
    std::vector<ShownMessage> messages_;
    std::function<void(const ShownMessage&)> action_;
    QuestionAnswer answer_ = QuestionAnswer::Cancel;
};

class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// Records the texts of the standard error box.
class ExceptionRecorder {
public:
    ExceptionRecorder();
    ~ExceptionRecorder();
    const std::vector<QString>& Texts() const { return texts_; }

private:
    std::vector<QString> texts_;
};

// Answers the print dialog in place of a person: by cancelling, or by
// confirming with a PDF file as the printer, or with what the dialog proposes;
// or in place of the system, which has no printer or cannot show its dialog.
// Counts how often the dialog was asked for and keeps the output file it
// proposed before it was shown.
class PrintDialogRecorder {
public:
    enum class Answer { Cancel, ConfirmPdf, ConfirmProposal, NoPrinter, Fail };
    explicit PrintDialogRecorder(Answer answer = Answer::Cancel, std::string pdfPath = {},
                                 QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~PrintDialogRecorder();
    int Asked() const { return asked_; }
    const std::string& Proposed() const { return proposed_; }

private:
    int asked_ = 0;
    std::string proposed_;
};

// Records where widgets paint themselves while it lives: a widget paints only
// what something marked as changed. Paints still pending when it is made
// (QApplication::processEvents() first) would be counted too.
class PaintRecorder final : public QObject {
public:
    PaintRecorder();
    ~PaintRecorder() override;
    bool Painted(const QWidget* widget) const { return areas_.count(widget) == 1; }
    // The union of the areas the widget painted, in its own coordinates.
    QRect PaintedArea(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<const QWidget*, QRect> areas_;
};

// A UTF-8 literal as the QString a box shows.
inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Readable failures: GoogleTest prints a QString as its text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
