"""Numbers a field cannot keep as they are written, opened in the program:
an aircraft whose empty weight is "nan" or "1e39" (beyond a float), and a
2-D panel whose rotary knob has "nan" or "1e3" as its number of digits (an
integer field).  Each opens with the "This aircraft file is damaged!" alert
that names what it could not keep, and without a file of its own: Ctrl+S
brings up the save dialog, and a new name saves beside the damaged file,
which stays byte for byte as it was.  The Weight & Balance window shows the
empty weight the save writes (the cells' digits, read from the lines of
text the program drew), and the knob's digits are saved as the program
holds them and shows them in the panel editor's property sheet, not as a
number made of the letters.  Last, a weight field of
nine digits holding more than its cells show shows the largest value they
show, 99,999,992.0, and the save writes the weight as it was read."""
import hashlib
import os
import re
import struct
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
FOLDER = "Aircraft/Numbers"
DAMAGED_TITLE = "This aircraft file is damaged!"
TITLES_MENU_STANDARD = "Standard"
WEIGHT_BALANCE_ITEM_Y = 26 + 12 * 14 + 2 * 3  # the 15th item of Standard, after three separators
TEXTS = {"FRAMBECK_CONTROL_TRACE_TEXTS": "1"}

xdotool = e2e.xdotool


def digest(data):
    return hashlib.sha256(data).hexdigest()


def as_float(text):
    """A number's text as a 32-bit float, as the program holds it."""
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


def with_property(good, key, value):
    text, n = re.subn(rb"\r\nP " + re.escape(key) + rb" [^\r]*\r\n", b"\r\nP " + key + b" " + value + b"\r\n", good)
    assert n == 1, key
    return text


def with_knob(good, digits):
    """The aircraft with one rotary knob on its 2-D panel, its number of
    digits written as given."""
    knob = (b"#Insts 0, parent=0, ins_type=796\r\ngen_rotary knob\r\n  POS 200.000000 150.000000\r\n"
            b"  DATAREF sim/test/knob\r\n  LIGHT_MODE MECHANICAL\r\n  LIGHT_RHEOSTAT 0\r\n\r\n")
    text, n = re.subn(rb"PANEL_2D_BEGIN\r\n", b"PANEL_2D_BEGIN\r\n" + knob, good)
    assert n == 1
    text, n = re.subn(rb"  LIGHT_RHEOSTAT 0\r\n\r\n", b"  LIGHT_RHEOSTAT 0\r\n  DIGITS " + digits + b"\r\n\r\n", text)
    assert n == 1
    return text


def write(root, rel, data):
    os.makedirs(os.path.dirname(root.file(rel)), exist_ok=True)
    with open(root.file(rel), "wb") as f:
        f.write(data)


def log_text(root):
    if not os.path.exists(root.file("Log.txt")):
        return ""
    return root.read("Log.txt").decode("utf-8", "replace")


def launch_under_a_comma_locale(root, args):
    """Starts the program under the locale de_DE.UTF-8 (FRAMBECK_LOCALE):
    (process, window id).  Under a UTF-8 locale the window's name is stored
    as UTF-8 text, which xdotool's search by name passes over: the window is
    found as the process's visible one."""
    p = e2e.start(root, args, extra_env=dict(TEXTS, FRAMBECK_LOCALE="de_DE.UTF-8"))
    e2e.wait_until("the program to finish starting", lambda: os.path.exists(p.trace) or p.poll() is not None)
    assert p.poll() is None, "the program ended (exit code %r)" % p.returncode

    def window():
        r = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.pid)],
                           capture_output=True, text=True)
        return [int(w) for w in r.stdout.split()]
    return p, e2e.wait_until("the program's window", window)[0]


def open_with_damage_told(root, rel, told):
    """Starts the program on the aircraft at rel: the damage alert stands,
    names what it found, and Return answers it."""
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + rel], extra_env=TEXTS)
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_window(p, 0)
    e2e.wait_until("the damage alert in the log", lambda: DAMAGED_TITLE in log_text(root))
    log = log_text(root)
    assert log.count(DAMAGED_TITLE) == 1 and told in log, log[-3000:]
    return p, wid


def save_under_a_new_name(p, wid, root, rel):
    """Ctrl+S on an aircraft read in part brings up the save dialog; the
    name typed there, with Return, writes rel.  Alerts of the design checks
    after the write are answered.  The bytes written."""
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")
    e2e.wait_window(p, e2e.SAVE_DIALOG)
    e2e.wait_frame(p)
    name = os.path.splitext(os.path.basename(rel))[0]
    xdotool("type", "--window", str(wid), "--delay", "60", name)
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_until("%s to be written" % rel, lambda: os.path.exists(root.file(rel)) or p.poll() is not None)
    e2e.settle(p, wid)
    return root.read(rel)


def open_weight_balance(p, wid, root):
    titles = e2e.title_centres(root.keep_screenshot(wid, "numbers_kept_bar.png"))
    e2e.drag_pick(p, wid, (titles[TITLES_MENU_STANDARD], 9), (titles[TITLES_MENU_STANDARD], WEIGHT_BALANCE_ITEM_Y))
    e2e.wait_window(p, 622)
    e2e.wait_frame(p)


def shown_weight(p, caption):
    """The number a weight field of nine cells with one decimal shows, read
    from the text the last frame drew: after the field's caption and unit,
    its sign (when negative), its point and thousands marks, then its
    digits from the last cell to the first."""
    drawn = e2e.drawn_texts(p)
    assert caption in drawn, [t for t in drawn if "weight" in t]
    at = drawn.index("(lb)", drawn.index(caption)) + 1  # past the caption and its unit
    sign = ""
    if drawn[at] == "-":
        sign = "-"
        at += 1
    while drawn[at] in (".", ","):
        at += 1
    digits = "".join(reversed(drawn[at:at + 9]))
    assert len(digits) == 9 and digits.isdigit(), drawn[at - 4:at + 9]
    return float(sign + digits[:8] + "." + digits[8:])


KNOB_ON_SCREEN = (262 + 200, 50 + 768 - 150)  # the canvas's corner plus the knob's place, y from the top
PROPERTIES_ROW = (120, 680)       # a row of the property sheet, under the left column


def shown_knob_positions(p, wid, root):
    """The 2-D panel editor, the knob clicked on the canvas and the property
    sheet scrolled (the mouse wheel) to its "Positions" row, the knob's
    number of digits: the numbers the sheet's cells show (drawn after its
    row names, before the sheet's title)."""
    e2e.open_panel_2d_editor(p, wid, root, "numbers_kept_panel_bar.png")
    e2e.hand_click(p, wid, *KNOB_ON_SCREEN)

    def drawn():
        return e2e.drawn_texts(p)
    # The sheet draws the row below its last one in view too: a few more
    # turns of the wheel bring "Positions" well into view.
    beyond = 0
    for _ in range(80):
        if "Positions" in drawn():
            beyond += 1
            if beyond > 4:
                break
        xdotool("mousemove", "--window", str(wid), *map(str, PROPERTIES_ROW))
        xdotool("click", "--window", str(wid), "5")
        e2e.wait_frame(p)
    e2e.wait_frame(p)
    texts = drawn()
    assert "Positions" in texts, texts
    sheet = texts[texts.index("Description") + 1:texts.index("Properties")]
    root.keep_screenshot(wid, "numbers_kept_knob_positions.png")
    return [t for t in sheet if re.fullmatch(r"-?\d+", t)]


def saved_value(data, key):
    found = re.search(rb"\r\nP " + re.escape(key) + rb" ([^\r]*)\r\n", data)
    assert found, key
    return found.group(1).decode()


def test_an_empty_weight_its_field_cannot_keep_is_told_and_shown_as_saved():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        good = e2e.made_new_aircraft_text(BUILT_ROOT)
        for value, why in [(b"nan", "no finite number"), (b"1e39", "beyond the range of its field")]:
            rel = "%s/Weight_%s.acf" % (FOLDER, value.decode())
            data = with_property(good, b"acf/_m_empty", value)
            write(root, rel, data)
            p, wid = open_with_damage_told(root, rel, 'Its acf/_m_empty is "%s", %s' % (value.decode(), why))
            open_weight_balance(p, wid, root)
            shown = shown_weight(p, "empty weight")
            xdotool("key", "--window", str(wid), "Escape")
            e2e.wait_window(p, 0)

            kept = "%s/Kept_%s.acf" % (FOLDER, value.decode())
            written = save_under_a_new_name(p, wid, root, kept)
            assert digest(root.read(rel)) == digest(data), "the damaged file changed"
            saved = saved_value(written, b"acf/_m_empty")
            assert as_float(saved) == as_float(shown), "shown %r, saved %r" % (shown, saved)
            assert not re.search(rb" -?(nan|inf)\r\n", written), "a number that is not finite was saved"
            e2e.end_without_saving(p, wid)
            assert digest(root.read(rel)) == digest(data), "the damaged file changed"
            os.remove(root.file("Log.txt"))
    finally:
        root.cleanup()


def test_a_panel_whole_number_its_field_cannot_keep_is_told_and_not_saved_as_another():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        good = e2e.made_new_aircraft_text(BUILT_ROOT)
        for value in [b"nan", b"1e3"]:
            rel = "%s/Knob_%s.acf" % (FOLDER, value.decode())
            data = with_knob(good, value)
            write(root, rel, data)
            line = data[:data.index(b"  DIGITS ")].count(b"\n") + 1
            p, wid = open_with_damage_told(root, rel, "Line %d of its 2-D panel is damaged" % line)
            assert '"%s" in the panel text is no number its field keeps' % value.decode() in log_text(root)

            kept = "%s/Kept_%s.acf" % (FOLDER, value.decode())
            written = save_under_a_new_name(p, wid, root, kept)
            assert digest(root.read(rel)) == digest(data), "the damaged file changed"
            # The knob is saved whole, with the digits the program holds (a
            # new knob's 3), not 6752 or 63 made of the letters.
            assert b"gen_rotary knob\r\n" in written, written[written.index(b"PANEL_2D_BEGIN"):][:600]
            assert b"  DIGITS 3\r\n" in written, written[written.index(b"PANEL_2D_BEGIN"):][:600]
            # The property sheet shows the digits saved, the one number in
            # its rows at "Positions".
            assert shown_knob_positions(p, wid, root) == ["3"]
            e2e.end_without_saving(p, wid)
            assert digest(root.read(rel)) == digest(data), "the damaged file changed"
            os.remove(root.file("Log.txt"))
    finally:
        root.cleanup()


def test_a_weight_beyond_nine_cells_is_shown_as_the_largest_they_show_and_kept():
    """The weight-shift weight of 1e9 lb (read whole: a float holds it) is
    more than nine cells with one decimal show: the window shows the largest
    value they show, and the save writes the weight as it was.  The
    program runs under a locale whose decimal point is a comma, taken at
    start as a library may take the user's: the file and the log's time
    stamps still write a point."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        good = e2e.made_new_aircraft_text(BUILT_ROOT)
        rel = "%s/Heavy.acf" % FOLDER
        write(root, rel, with_property(good, b"acf/_m_shift", b"1000000000.0"))
        p, wid = launch_under_a_comma_locale(root, ["--pref:_acf_path_rel=" + rel])
        e2e.settle(p, wid)
        open_weight_balance(p, wid, root)
        e2e.wait_frame(p)
        shown = shown_weight(p, "shift weight")  # "weight-shift weight" in two lines
        assert shown == 99999992.0, shown
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        written = e2e.save_with_ctrl_s(p, root, wid, rel)
        assert saved_value(written, b"acf/_m_shift") == "1000000000.0", saved_value(written, b"acf/_m_shift")
        assert saved_value(written, b"acf/_Vne_kts") == saved_value(good, b"acf/_Vne_kts")
        e2e.end_without_saving(p, wid)
        stamps = re.findall(r"^\d+:\d\d:\d\d(.)\d{3} ", log_text(root), re.M)
        assert stamps and set(stamps) == {"."}, set(stamps)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_an_empty_weight_its_field_cannot_keep_is_told_and_shown_as_saved,
                   test_a_panel_whole_number_its_field_cannot_keep_is_told_and_not_saved_as_another,
                   test_a_weight_beyond_nine_cells_is_shown_as_the_largest_they_show_and_kept])
