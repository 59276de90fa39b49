#include "bench/XServer.h"

#include "bench/Measure.h"

#include <cstring>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <xcb/xtest.h>

XServer::XServer()
{
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        throw std::runtime_error("cannot reach the X server");
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screen);
    root_ = screen.data->root;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!xtest || !xtest->present)
        throw std::runtime_error("the X server has no XTEST to click with");
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &events))) {
        std::free(error);
        throw std::runtime_error("cannot watch the X server's windows");
    }
    netWmName_ = Atom("_NET_WM_NAME");
}

XServer::~XServer()
{
    xcb_disconnect(connection_);
}

void XServer::Forget()
{
    Sync();
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
        std::free(event);
}

void XServer::Click()
{
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

xcb_window_t XServer::WaitForMapped(const std::function<bool(const QString& title, QSize size)>& accepts, double seconds)
{
    QElapsedTimer watch;
    watch.start();
    std::set<xcb_window_t> untitled;
    while (const auto event = NextEvent(watch, seconds)) {
        const uint8_t type = event->response_type & 0x7f;
        xcb_window_t window = XCB_NONE;
        if (type == XCB_MAP_NOTIFY) {
            window = reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window;
        } else if (type == XCB_PROPERTY_NOTIFY) {
            window = reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->window;
            if (!untitled.count(window))
                continue;
        } else {
            continue;
        }
        if (accepts(Title(window), Size(window)))
            return window;
        if (untitled.insert(window).second) {
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
            xcb_flush(connection_);
        }
    }
    return XCB_NONE;
}

bool XServer::WaitForGone(xcb_window_t window, double seconds)
{
    QElapsedTimer watch;
    watch.start();
    while (const auto event = NextEvent(watch, seconds)) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_UNMAP_NOTIFY && reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window == window)
            return true;
        if (type == XCB_DESTROY_NOTIFY &&
            reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == window)
            return true;
    }
    return false;
}

XServer::Event XServer::NextEvent(const QElapsedTimer& watch, double seconds)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            return Event(event);
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("the X server went away");
        const double left = seconds - SecondsOf(watch);
        if (left <= 0)
            return nullptr;
        pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
        ::poll(&socket, 1, static_cast<int>(left * 1000) + 1);
    }
}

void XServer::Sync()
{
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

xcb_atom_t XServer::Atom(const char* name)
{
    const auto reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

QString XServer::Title(xcb_window_t window)
{
    for (const xcb_atom_t property : {netWmName_, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        if (!reply)
            continue;
        const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                xcb_get_property_value_length(reply));
        std::free(reply);
        if (!title.isEmpty())
            return title;
    }
    return {};
}

QSize XServer::Size(xcb_window_t window)
{
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (!reply)
        return {};
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}
