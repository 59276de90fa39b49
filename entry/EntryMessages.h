#pragma once
// The messages of entering the funds: selecting a fund, the legal area, the
// balance test and the store file. The values they quote are file text or
// typed text (cp1252); paths are the system's.

#include "entry/StoreLine.h"

#include <QString>
#include <string>

// Shown with an empty caption when an amount field refuses to be left.
inline const QString AmountFormatMessage = QStringLiteral("Das Format der Zahleneingabe ist falsch, bitte korrigieren.");

QString UnknownRunningNumberMessage(const std::string& typed);
QString WrongLegalAreaMessage(const std::string& upperCaseText);

// The refusal of the balance test; the difference as FloatToStr writes it
// with the user's decimal separator.
QString BalanceRefusalMessage(double difference, char decimalSeparator);

// The question before the program ends with unsaved lines.
QString UnsavedStoreQuestion();

// The message for a store file that holds a NUL byte with text after it.
QString StoreFileNulMessage(const std::string& path);

// The notice that names the lines of the store file that are not taken.
QString DroppedLinesNotice(const std::string& path, const std::string& oldPath, const PlacedStoreFile& placed);

// What follows the message on a failed keeping of the store file in
// BNWZW.ALT: the store file stays as it is.
QString StoreFileUnchanged(const std::string& path);
