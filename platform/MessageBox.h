#pragma once
// Every message of the program goes through ShowMessage: a modal box with the
// text, the caption and one OK button, no icon. Tests answer it through the
// seam instead of a modal loop.

#include <QString>
#include <functional>
#include <string>

// The caption of every message but the amount format message (two blanks
// after the closing parenthesis).
inline constexpr const char* StandardCaption = "Kassiro(Saldivo.exe)  Vortrag von Krankenkassenwerten";

// Shows a cp1252 message and waits for OK.
void ShowMessage(const std::string& text, const std::string& caption = StandardCaption);

// The seam: receives text and caption as shown. An empty handler restores the
// real message box.
using MessageBoxHandler = std::function<void(const QString& text, const QString& caption)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
