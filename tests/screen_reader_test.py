"""What a screen reader hears while a clerk types: the real program on the
demo company, on an X server and an accessibility bus of this test's own, is
driven with real keys while the test listens to its focus events through
AT-SPI, as Orca does. Whenever the program moves the focus itself, the last
focus event and the focused state must name the field the caret is in, and
no field the focus merely passed through is named at all.

    screen_reader_test.py BINARY MASTER_FILE TOKEN

Run by screen_reader_test.sh inside dbus-run-session under Xvfb. The daemons
the accessibility bus brings (its launcher, its bus, the registry) are ended
here before the session bus ends with dbus-run-session.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

binary, master_file, token = sys.argv[1:4]

# The names the form gives the fields: their caption, or the contribution
# line's text and group code.
RUNNING_NUMBER = "Laufende Nummer der Krankenkassee"
LINE_1000 = "Beiträge zur KV - allgemeiner Beitrag -, 1000"
LINE_6000 = "Beiträge zur KV - geringfügig Besch. -, 6000"
LINE_0100 = "Beiträge zur RV - voller Beitrag -, 0100"
SAVE_BUTTON = "Eingabewerte in Zwischenspeicher sichern (in Datei BNWZW.TMP)"

# Waiting for an event is bounded so that a fault fails instead of hanging.
PATIENCE = 20.0
# Qt's stale focus events come in the same burst as the right one: once the
# expected state is reached, the test listens this long for a late one.
AFTERMATH = 1.0

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


class FocusLog:
    """Every focus event of the program: ("focus"/"focused"/"unfocused", name, role)."""

    def __init__(self):
        self.pid = None  # the program's, once started
        self.events = []
        self._listener = Atspi.EventListener.new(self._heard)
        self._listener.register("focus:")
        self._listener.register("object:state-changed:focused")

    def _heard(self, event):
        source = event.source
        try:
            if source.get_process_id() != self.pid:
                return
            name, role = source.get_name(), source.get_role_name()
        except GLib.Error:
            return  # gone meanwhile (a box that closed)
        if event.type.startswith("focus"):
            kind = "focus"
        else:
            kind = "focused" if event.detail1 else "unfocused"
        self.events.append((kind, name, role))

    def mark(self):
        return len(self.events)

    def since(self, mark, kind):
        return [name for k, name, _ in self.events[mark:] if k == kind]

    def last(self, kind):
        named = [name for k, name, _ in self.events if k == kind]
        return named[-1] if named else None


def pump(seconds):
    """Hands the events that arrive meanwhile to the listener."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(condition):
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        if condition():
            return True
        pump(0.05)
    return condition()


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            # States asked of the program itself, not as events told them.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def fields_of(app):
    """The program's controls that can take the focus, by accessible name.
    The running number bears the name of the caption beside it, a read-only
    field that cannot take the focus."""
    found = {}
    pending = [app]
    while pending:
        node = pending.pop()
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is None:
                continue
            if child.get_state_set().contains(Atspi.StateType.FOCUSABLE):
                found[child.get_name()] = child
            pending.append(child)
    return found


def states(accessible):
    state_set = accessible.get_state_set()
    return {s for s in (Atspi.StateType.FOCUSED, Atspi.StateType.ENABLED) if state_set.contains(s)}


def focused_fields(fields):
    return sorted(name for name, field in fields.items() if Atspi.StateType.FOCUSED in states(field))


def expect_focus_settles_on(log, fields, mark, expected, passed_through, step):
    """After a step: the last focus event, the last focused state event and
    the fields' own states name the expected field, now and a moment later;
    the fields the focus passed through were never named."""

    def settled():
        return log.last("focus") == expected and log.last("focused") == expected

    if not wait_for(settled):
        fail(f"{step}: the last focus event names {log.last('focus')!r} and the last focused state "
             f"{log.last('focused')!r}, not {expected!r}; heard since the step: {log.events[mark:]}")
        return
    pump(AFTERMATH)
    if not settled():
        fail(f"{step}: a late focus event names {log.last('focus')!r} (focused state {log.last('focused')!r}), "
             f"not {expected!r}; heard since the step: {log.events[mark:]}")
    for name in passed_through:
        if name in log.since(mark, "focus") or name in log.since(mark, "focused"):
            fail(f"{step}: {name!r}, which the focus only passed through, was named; heard: {log.events[mark:]}")
    if focused_fields(fields) != [expected]:
        fail(f"{step}: the fields in the focused state are {focused_fields(fields)}, not [{expected!r}]")


def answer_message_box(log, mark):
    """Waits until the box's button has the focus, then closes it with Enter."""
    if not wait_for(lambda: any(role == "push button" for k, _, role in log.events[mark:] if k == "focus")):
        fail(f"no message box took the focus; heard: {log.events[mark:]}")
        return
    keys("Return")


def end_process(pid, what):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    end = time.monotonic() + 10
    while time.monotonic() < end:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return  # ended, not yet collected by its parent
        except FileNotFoundError:
            return
        time.sleep(0.05)
    os.kill(pid, signal.SIGKILL)
    fail(f"the {what} (process {pid}) did not end when asked")


def accessibility_daemons():
    """The processes the accessibility bus brought: the launcher that the
    session bus started, the bus it runs and the registry on that bus."""
    daemons = []
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owner_pid(connection, name):
        reply = connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                                     GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    launcher = owner_pid(session, "org.a11y.Bus")
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    daemons.append((owner_pid(bus, "org.a11y.atspi.Registry"), "accessibility registry"))
    bus.close_sync(None)
    with open(f"/proc/{launcher}/task/{launcher}/children") as children:
        daemons += [(int(pid), "accessibility bus") for pid in children.read().split()]
    daemons.append((launcher, "accessibility bus launcher"))
    return daemons


def main():
    work = tempfile.mkdtemp(prefix="saldivo-screen-reader-")
    shutil.copy(master_file, os.path.join(work, "STAMMD"))
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    Atspi.init()
    # Listening starts the accessibility bus and its registry.
    log = FocusLog()
    daemons = accessibility_daemons()
    program = None
    try:
        program = subprocess.Popen([binary, os.path.join(work, "STAMMD"), token], env=environment)
        log.pid = program.pid
        app = None

        def started():
            nonlocal app
            app = find_application(program.pid)
            return app is not None and RUNNING_NUMBER in focused_fields(fields_of(app))

        if not wait_for(started):
            fail("the program's window never showed with the focus in the running number")
            return
        fields = fields_of(app)

        # The Minijob-Zentrale (05): Enter puts the focus on 1000 first, whose
        # exit selects the fund, switches 1000 off and moves on to 6000.
        mark = log.mark()
        type_text("05")
        keys("Return")
        expect_focus_settles_on(log, fields, mark, LINE_6000, [LINE_1000], "05 and Enter")
        if Atspi.StateType.ENABLED in states(fields[LINE_1000]):
            fail("line 1000 is enabled for the Minijob-Zentrale")

        # A refused amount: Enter moves on to 0100, whose exit of 6000 shows
        # the format message and sends the focus back.
        type_text("1.2.3")
        mark = log.mark()
        keys("Return")
        answer_message_box(log, mark)
        expect_focus_settles_on(log, fields, mark, LINE_6000, [LINE_0100], "a refused amount, left by Enter")

        # The save button's key acts without taking the focus: the button is
        # never named, and the line stays the one announced.
        type_text("5")
        mark = log.mark()
        keys("alt+s")
        expect_focus_settles_on(log, fields, mark, LINE_6000, [SAVE_BUTTON], "the save button's key")
        if not os.path.exists(os.path.join(work, "BNWZW.TMP")):
            fail("the save button's key did not save")

        # A refused running number: Enter moves on to 6000, whose exit of the
        # running number reports it and sends the focus back.
        keys("shift+Tab")
        expect_focus_settles_on(log, fields, log.mark(), RUNNING_NUMBER, [], "Backtab to the running number")
        type_text("99")
        mark = log.mark()
        keys("Return")
        answer_message_box(log, mark)
        expect_focus_settles_on(log, fields, mark, RUNNING_NUMBER, [LINE_6000], "a refused running number")
    finally:
        if program:
            program.kill()
            program.wait()
        # The launcher first: ended after its bus, it would report the bus's end as a failed start.
        for pid, what in sorted(daemons, key=lambda daemon: daemon[1] != "accessibility bus launcher"):
            end_process(pid, what)
        shutil.rmtree(work, ignore_errors=True)


main()
if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("all checks passed")
