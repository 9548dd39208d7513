"""Paths of a user that cross windows and files, on the test display:
- the panel editor's selection does not follow the switch from the 2-D to
  the 3-D editor, so Duplicate there moves nothing between the panels (the
  stand-in program panel_editor_probe opens a fixture with three 2-D
  instruments; the saved panel sections are compared with the fixture's);
- the Save tool button of the panel editor, pressed on a new aircraft
  (whose zero Vne brings up the design-check alert), comes back up once the
  alert is answered with Return, in the panel editor;
- the design-check alert of an aircraft read by Fuselage > "Import Aircraft
  Body", and the one after Ctrl+S, return to the fuselage window;
- Weapon Geo > "Load Weapon" on a weapon file that is too short brings up an
  alert naming the file, then returns to the weapon window."""
import os
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "panel_editor_probe")
FIXTURE = "Aircraft/Fixture/fixture.acf"
OTHER = "Aircraft/Other/Other.acf"
SHORT_WEAPON = "Weapons/Short.wpn"
OPEN_WINDOW = 999

# The panel editor's tool bar (window pixels, y from the top, with the
# default settings): ten command buttons 24 pixels apart from "save", then
# six toggles; "duplicate" is the eighth command, "2d" and "3d" the last two
# toggles.
SAVE_BUTTON = (332, 34)
DUPLICATE_BUTTON = (332 + 24 * 7, 34)
BUTTON_2D = (332 + 24 * 14, 34)
BUTTON_3D = (332 + 24 * 15, 34)
AWAY = (600, 400)  # a point of the canvas, off every instrument

# Menu items: the first 26 points down, 12 points an item, 2 a separator.
PANEL_2D_ITEM_Y = 26
FUSELAGE_ITEM_Y = 26 + 12 * 7 + 2 * 2
WEAPON_GEO_ITEM_Y = 26 + 12 * 6 + 2 * 1

xdotool = e2e.xdotool


def key(p, wid, name):
    xdotool("key", "--window", str(wid), name)
    e2e.wait_frame(p)


def panel_section(data, name):
    """The lines from <name>_BEGIN to <name>_END of an aircraft file."""
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    begin = lines.index(name + b"_BEGIN")
    end = lines.index(name + b"_END", begin)
    return lines[begin:end + 1]


def pixels_now(root, wid, name):
    """A screenshot of the window in the test's folder: its pixels."""
    path = os.path.join(root.tmp, name + ".png")
    e2e.screenshot(wid, path)
    return e2e.image_pixels(path)


def open_menu_item(root, p, wid, title, item_y, window):
    titles = e2e.title_centres(pixels_now(root, wid, "bar"))
    e2e.drag_pick(p, wid, (titles[title], 9), (titles[title], item_y))
    e2e.wait_window(p, window)
    e2e.wait_frame(p)


def answer_alert_into(p, wid, window):
    """The alert is on screen: Return answers it, and window comes back."""
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_window(p, window)
    e2e.wait_frame(p)


def click_traced_button(p, wid, caption, lift=0):
    """Clicks a traced button; lift: how far the window's content stands
    above the client's bottom edge (points)."""
    rows = [r for r in e2e.trace_rows(p, "button") if r[2] == caption]
    assert rows, e2e.trace_rows(p, "button")
    e2e.hand_click(p, wid, int(rows[0][0]), int(767 - rows[0][1] - lift), settle=False)


def test_duplicate_in_the_3d_editor_leaves_the_2d_selection_alone():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        e2e.wait_window(p, 602)
        e2e.wait_frame(p)
        fixture = root.read("Aircraft/Fixture/fixture_copy.acf")

        key(p, wid, "a")  # every 2-D instrument selected
        e2e.hand_click(p, wid, *BUTTON_3D, settle=False)
        e2e.wait_window(p, 603)
        e2e.wait_frame(p)
        e2e.hand_click(p, wid, *DUPLICATE_BUTTON)
        e2e.hand_click(p, wid, *BUTTON_2D, settle=False)
        e2e.wait_window(p, 602)
        e2e.wait_frame(p)

        saved = e2e.ctrl_s_saved(p, wid, root, FIXTURE, 602)
        for name in (b"PANEL_2D", b"PANEL_3D"):
            assert panel_section(saved, name) == panel_section(fixture, name), \
                (name, panel_section(saved, name), panel_section(fixture, name))
    finally:
        root.cleanup()


def test_the_save_tool_button_comes_back_up_after_the_alert():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        e2e.answer_alert(p, wid, e2e.trace_window(p))
        open_menu_item(root, p, wid, "Panel", PANEL_2D_ITEM_Y, 602)
        xdotool("mousemove", "--window", str(wid), *map(str, AWAY))
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        up = pixels_now(root, wid, "up")

        # The new aircraft's zero Vne: the save (named in the save dialog, as
        # a new aircraft has no file of its own) is followed by the alert.
        e2e.hand_click(p, wid, *SAVE_BUTTON, settle=False)
        e2e.through_save_dialog(p, wid, lambda: os.path.exists(root.file("Untitled.acf")),
                                "Untitled.acf to be written")
        answer_alert_into(p, wid, 602)
        xdotool("mousemove", "--window", str(wid), *map(str, AWAY))
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        after = root.keep_screenshot(wid, "panel_save_button_after_alert.png")
        x0, y0 = SAVE_BUTTON
        changed = [(x, y) for x in range(x0 - 11, x0 + 12) for y in range(y0 - 11, y0 + 12)
                   if e2e.pixel_from_top(up, x, y) != e2e.pixel_from_top(after, x, y)]
        assert not changed, "the save button is drawn otherwise than before its press at %r" % changed[:8]
    finally:
        root.cleanup()


def test_design_check_alerts_return_to_the_fuselage_window():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # An aircraft to import from: a new one as the program saves it,
        # whose zero Vne fails a design check when it is read.
        other = e2e.new_aircraft_text(root)
        os.remove(root.file("Untitled.acf"))
        os.makedirs(os.path.dirname(root.file(OTHER)), exist_ok=True)
        with open(root.file(OTHER), "wb") as f:
            f.write(other)

        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        open_menu_item(root, p, wid, "Standard", FUSELAGE_ITEM_Y, 612)
        e2e.wait_until("the import button", lambda: [r for r in e2e.trace_rows(p, "button")
                                                     if r[2] == "Import Aircraft Body"])
        click_traced_button(p, wid, "Import Aircraft Body")
        e2e.wait_window(p, OPEN_WINDOW)
        e2e.wait_frame(p)
        # The Open window (1000 x 760 points centred on the client): a click
        # on the row of "Aircraft", 15 points below the root's at the list's
        # top, offers the one aircraft under it; Return opens it.
        e2e.hand_click(p, wid, 12 + 200, 767 - (4 + 675 + 4))
        xdotool("key", "--window", str(wid), "Return")
        answer_alert_into(p, wid, 612)
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert "You entered a Vne of zero!" in log and OTHER in log, log[-2000:]

        # Ctrl+S in the fuselage window: named in the save dialog (which
        # starts where the Open window was left, the imported aircraft's
        # folder), written, alerted, back in 612.
        xdotool("key", "--window", str(wid), "ctrl+s")
        saved = root.file(os.path.join(os.path.dirname(OTHER), "Untitled.acf"))
        e2e.through_save_dialog(p, wid, lambda: os.path.exists(saved), "Untitled.acf to be written")
        answer_alert_into(p, wid, 612)
        assert e2e.trace_window(p) == 612
    finally:
        root.cleanup()


def test_a_weapon_file_too_short_is_reported_by_name():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(os.path.dirname(root.file(SHORT_WEAPON)), exist_ok=True)
        with open(root.file(SHORT_WEAPON), "wb") as f:
            f.write(b"i" + (800).to_bytes(4, "little") + bytes(100))
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        open_menu_item(root, p, wid, "Expert", WEAPON_GEO_ITEM_Y, 909)
        click_traced_button(p, wid, "Load Weapon", lift=15)
        e2e.wait_window(p, OPEN_WINDOW)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Return")  # the one weapon file offered
        answer_alert_into(p, wid, 909)
        log = re.sub(r"^[0-9:.]+ ", "", root.read("Log.txt").decode("utf-8", "replace"), flags=re.M)
        found = re.search(r"E/SYS: \| I could not read this weapon file!\nE/SYS: \| (.*)\n", log)
        assert found and found.group(1).endswith(SHORT_WEAPON), log[-2000:]
        # Nothing was loaded: "Save Weapon" is still not offered.
        e2e.wait_frame(p)
        assert not [r for r in e2e.trace_rows(p, "button") if r[2] == "Save Weapon"], e2e.trace_rows(p, "button")
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_duplicate_in_the_3d_editor_leaves_the_2d_selection_alone,
                   test_the_save_tool_button_comes_back_up_after_the_alert,
                   test_design_check_alerts_return_to_the_fuselage_window,
                   test_a_weapon_file_too_short_is_reported_by_name])
