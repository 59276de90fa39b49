#pragma once
// Where the controls call the program's event handlers. An exception raised
// in a handler is shown in the standard error box right there, and the next
// event is processed: it never unwinds through Qt's own code, which does not
// allow that.

#include <functional>

// Runs the handler; false when it raised an exception (already shown).
bool CallHandler(const std::function<void()>& handler);
