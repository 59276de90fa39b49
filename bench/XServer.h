#pragma once
// The X server as the clerk's hands and eyes: a click given through XTEST,
// as a mouse gives it, and the top-level windows as they are mapped and
// unmapped, seen through the root window's events (without a window manager
// Wine's windows are the root's children). Events, not polling: the moment a
// window shows is seen as it happens, for the figure and its floor alike.

#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <cstdlib>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Forgets the windows mapped and unmapped until now.
    void Forget();

    // Presses and releases the first mouse button where the pointer is.
    void Click();

    // The first window mapped since the last Forget whose title the test
    // accepts (a title set only after the mapping counts as it is set); 0
    // when none is within the seconds given.
    xcb_window_t WaitForMapped(const std::function<bool(const QString& title, QSize size)>& accepts, double seconds);

    // True once the window is unmapped or gone, false when it is still there
    // after the seconds given.
    bool WaitForGone(xcb_window_t window, double seconds);

private:
    struct FreeEvent {
        void operator()(xcb_generic_event_t* event) const { std::free(event); }
    };
    using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

    // The next event, or none once the seconds since the watch started are up.
    Event NextEvent(const QElapsedTimer& watch, double seconds);

    // Waits until the server has handled every request sent before.
    void Sync();

    xcb_atom_t Atom(const char* name);

    // The window's title: its UTF-8 name, or else its name of the ICCCM.
    QString Title(xcb_window_t window);

    QSize Size(xcb_window_t window);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t netWmName_ = XCB_NONE;
};
