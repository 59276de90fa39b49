#pragma once
// Every message of the program goes through ShowMessage: a modal box with the
// text, the caption and one OK button, no icon. The one question of the
// program goes through AskQuestion: the same box with Ja, Nein and Abbrechen.
// Tests answer both through their seams instead of a modal loop.

#include <QString>
#include <functional>

// The caption of every message but the amount format message (two blanks
// after the closing parenthesis).
inline const QString StandardCaption = QStringLiteral("Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten");

// Shows a message and waits for OK. What would act in text or caption shows
// as a sign (ShownText of AnsiText.h); the text's line feeds break its lines.
void ShowMessage(const QString& text, const QString& caption = StandardCaption);

// The seam: receives text and caption as shown. An empty handler restores the
// real message box.
using MessageBoxHandler = std::function<void(const QString& text, const QString& caption)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// The buttons of a question, and what Escape and the box's own close button
// answer (Cancel).
enum class QuestionAnswer { Yes, No, Cancel };

// Asks a question, shown as ShowMessage shows its text, with the buttons Ja,
// Nein and Abbrechen in the language of Qt's translations, no icon; Ja is the
// default (Enter).
QuestionAnswer AskQuestion(const QString& text, const QString& caption = StandardCaption);

// The seam: receives text and caption as shown and gives the answer. An empty
// handler restores the real box.
using QuestionBoxHandler = std::function<QuestionAnswer(const QString& text, const QString& caption)>;
void SetQuestionBoxHandler(QuestionBoxHandler handler);

// The real box behind the messages and the standard error box: modal on the
// window that owns it (active again afterwards), one OK button, the text as it
// stands (no markup is interpreted). Qt shows the program's name for an empty
// title; a blank then shows nothing.
enum class BoxIcon { None, Error };
void ShowPlainTextBox(BoxIcon icon, const QString& caption, const QString& text);
