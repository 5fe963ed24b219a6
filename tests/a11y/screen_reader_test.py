#!/usr/bin/python3
"""wallheat as a screen reader meets it, through AT-SPI with pyatspi.

Starts the program, finds it on the accessibility bus, reads the entries'
names, types into them through EditableText, presses SOLVE through Action,
reads every result and the notice line, edits an entry and back and listens
for the notice line's announcements, then makes SOLVE fail and listens for
the announcement.
Usage (on a session bus with a display):
    screen_reader_test.py WALLHEAT
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

ENTRY_NAMES = ["Ambient Temprature, T∞ (°C)", "Emissivity of the wall, ϵ", "Ts_in(°C)"]

# What each value label says after 25 °C, 0.9 and 100 °C; each of the three
# flows stands in two places of the window.
RESULTS = sorted([
    "Total heat flow: 500.81 W",
    "Radiative heat flow: 305.46 W", "Radiative heat flow: 305.46 W",
    "Convective heat flow: 193.85 W", "Convective heat flow: 193.85 W",
    "Conductive heat flow: 1.5 W", "Conductive heat flow: 1.5 W",
    "Share of conduction in the total: 0.003",
    "Share of convection in the total: 0.3871",
    "Share of radiation in the total: 0.6099",
    "Convection coefficient h_nc: 3.88 W/m²K",
    "Radiation coefficient h_rad: 6.12 W/m²K",
    "Outside surface temperature Ts_out: 74.91 °C",
])

QUANTITIES = {name.split(": ")[0] for name in RESULTS}

FAILURE = "Emissivity of the wall, ϵ contains “,” (a comma): use a point for decimals."

# The notice line after 25 °C, 0.9 and 1e2 °C, and what it says once the ambient entry is edited.
NOTICE = ("The iteration stopped after 1 pass at 74.91 °C, where the wall conducts 250.9 W and "
          "the surface gives off 500.81 W; the wall's energy balance closes at 60.97 °C with "
          "390.29 W.")
EDITED = ("The entries have changed since the last SOLVE: these results are for its entries "
          "(Ambient Temprature, T∞ (°C) = 25; Emissivity of the wall, ϵ = 0.9; Ts_in(°C) = 1e2). "
          "Press SOLVE for the entries as they stand. " + NOTICE)

failures = []
announced = []


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def pump_until(done, limit=20.0):
    """Runs the event loop until done() holds or the limit (seconds) passes."""
    context = GLib.MainContext.default()
    end = time.monotonic() + limit
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if done():
            return True
        time.sleep(0.05)
    return done()


def on_showing(event):
    if event.detail1 == 1:
        try:
            announced.append((event.source.getRole(), event.source.name))
        except Exception:  # the object may already be gone
            pass


def find_application(pid):
    for application in pyatspi.Registry.getDesktop(0):
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except Exception:
            pass
    return None


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible, depth=4):
    """Everything below, as a screen reader walks it; the drawing sits inside a scroll area."""
    found = []
    for child in children(accessible):
        found.append(child)
        if depth > 1:
            found.extend(descendants(child, depth - 1))
    return found


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def press_solve(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"SOLVE offers the Press action ({names})")
    action.doAction(names.index("Press"))


def main():
    program = sys.argv[1]
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    wallheat = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        holder = []

        def window_up():
            application = find_application(wallheat.pid)
            if application is not None and application.childCount > 0:
                holder.append(application)
                return True
            return False

        if not pump_until(window_up):
            check(False, "wallheat appears on the accessibility bus")
            return
        window = holder[0].getChildAtIndex(0)
        check(window.name == "Conduction, Convection & Radiation in a plane wall",
              f"the window is named by its title ({window.name!r})")
        widgets = descendants(window)

        entries = [w for w in widgets if w.getRole() == pyatspi.ROLE_TEXT]
        names = [e.name for e in entries]
        print("entries:", names)
        check(names == ENTRY_NAMES, "the entries are named by their captions, without the colon")
        buttons = [w for w in widgets if w.getRole() == pyatspi.ROLE_PUSH_BUTTON and w.name == "SOLVE"]
        check(len(buttons) == 1, "one SOLVE button")
        if len(entries) != 3 or len(buttons) != 1:
            return
        solve = buttons[0]

        for entry, text in zip(entries, ["25", "0.9", "1e2"]):
            entry.queryEditableText().setTextContents(text)
        typed = [e.queryText().getText(0, -1) for e in entries]
        check(typed == ["25", "0.9", "1e2"], f"the entries hold what was typed ({typed})")

        press_solve(solve)

        def values():
            return sorted(w.name for w in descendants(window)
                          if w.getRole() == pyatspi.ROLE_LABEL and showing(w)
                          and w.name.split(": ")[0] in QUANTITIES)

        pump_until(lambda: len(values()) >= len(RESULTS))
        read = values()
        print("after SOLVE the screen reader reads:")
        for name in read:
            print("   ", name)
        check(read == RESULTS, "every result reads as its quantity, value and unit")

        def notice_lines():
            return [w.name for w in descendants(window)
                    if w.getRole() == pyatspi.ROLE_NOTIFICATION and showing(w)]

        lines = notice_lines()
        print("notice line:", lines)
        check(lines == [NOTICE], "the notice line reads as a notification of what it says")

        # An edit of the ambient entry, then the entry put back: each change is announced.
        for text, said in [("30", EDITED), ("25", NOTICE)]:
            announced.clear()
            entries[0].queryEditableText().setTextContents(text)
            pump_until(lambda: (pyatspi.ROLE_NOTIFICATION, said) in announced)
            print("announced:", announced)
            check((pyatspi.ROLE_NOTIFICATION, said) in announced,
                  f"the notice line is announced as the ambient entry becomes {text}")
            check(notice_lines() == [said], "the notice line reads what it now says")

        announced.clear()
        entries[1].queryEditableText().setTextContents("1,5")
        press_solve(solve)
        pump_until(lambda: any(name == FAILURE for _, name in announced))
        print("announced:", announced)
        notes = [(role, name) for role, name in announced if name == FAILURE]
        check(bool(notes), "the failure is announced as it appears")
        check(bool(notes) and notes[0][0] == pyatspi.ROLE_NOTIFICATION,
              "the failure line is a notification")
        check(values() == [], "no result is left showing after the failure")
        check(notice_lines() == [FAILURE], "of the notifications only the failure line is left")
    finally:
        wallheat.terminate()
        try:
            wallheat.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            wallheat.kill()
            wallheat.communicate()


if __name__ == "__main__":
    main()
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        sys.exit(1)
    print("screen reader: entries, SOLVE, every result, the notice line and the failure "
          "announcement read as expected")
