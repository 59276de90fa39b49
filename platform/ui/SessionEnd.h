#pragma once
// The end of the desktop session while the program runs.

#include <QObject>
#include <functional>

// The desktop session ends (log-off, shutdown) and its session manager asks
// the program to secure its work. The handler is told whether the session
// manager lets the program ask the user now (mayAsk); it answers whether the
// session may end. A "no" stops the end only where the program could ask:
// without asking, the program has no right to hold the desktop up. The
// handler runs while the receiver lives; an exception it raises is shown in
// the standard error box and lets the session end.
void WhenSessionEnds(QObject* receiver, std::function<bool(bool mayAsk)> handler);
