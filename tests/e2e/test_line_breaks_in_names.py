"""Names read with a line break in them, on the real window: three Weight &
Balance stations whose names in the aircraft file hold NEL, the line
separator and the paragraph separator (the line ends the file's lines do
not end at; CR and LF end its lines).  Each field draws the whole name on
one line, the break as its box and the text after it; a click into one
puts the caret after its end, drawn there; Ctrl+S writes every name back
byte for byte as it was read.  And the Open dialog's rows: files whose
names hold CR LF, CR, LF, NEL, U+2028 or U+2029 are drawn otherwise than
files named with the pictures of those line ends (U+240D, U+240A, U+2424, a
return arrow, the pilcrow), which a user can type.  Screenshots of the page,
of the focused field and of the dialogs are kept in tests/screenshots/ for
a person to look at."""
import os
import re
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Names/Names.acf"
WEIGHT_BALANCE_ITEM_Y = 26 + 12 * 14 + 2 * 3   # the 15th item of Standard, after three separators
WEIGHT_BALANCE = 622
# The 742-point content is centred on the 768-pixel client.
CLIENT_TOP = 768 - (768 - 742) // 2

xdotool = e2e.xdotool

# Stations 10 to 12 (the first ten are the empty craft and the tanks): the
# second column of fields, from the top.
NAMES = {
    10: "S0 a\u0085b".encode(),
    11: "S1 a\u2028b".encode(),
    12: "S2 a\u2029b".encode(),
}


def name_field(station):
    """The content point of a station's name field (x, y): the page's rows
    of 50 points in two columns of ten."""
    return 50 + 545 * (station // 10) + 230, 580 - 50 * (station % 10)


def write_aircraft(root):
    text = e2e.made_new_aircraft_text(BUILT_ROOT)
    text = re.sub(rb"\r\nP _cgpt/1[0-2]/_name[^\r\n]*", b"", text)
    lines = b"".join(b"P _cgpt/%d/_name %s\r\n" % (k, name) for k, name in NAMES.items())
    text, n = re.subn(rb"\r\nP _cgpt/count 20\r\n", b"\r\nP _cgpt/count 20\r\n" + lines, text)
    assert n == 1, "no station count line"
    root.write(PLANE, text)
    return text


def name_lines(data):
    return {k: re.search(rb"\r\nP _cgpt/%d/_name ([^\r\n]*)\r\n" % k, data).group(1) for k in NAMES}


def drawn_lines(p):
    """(text as bytes, glyph order) of the lines the last frame drew.  The
    trace's lines end in CR LF; a NEL or a separator in a text drawn is no
    line end of the trace."""
    with open(p.trace, "rb") as f:
        trace = f.read().split(b"\r\n")
    out = []
    for line in trace:
        line = line.decode("utf-8", "replace")
        f = line.split(" ", 10)
        if f[0] == "drawn" and len(f) > 10:
            order = [] if f[9] == "-" else [int(v) for v in f[9].split(",")]
            out.append((f[10].encode(), order))
    return out


def test_station_names_with_a_line_break_show_whole_and_save_as_read():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        read = write_aircraft(root)
        assert name_lines(read) == NAMES
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.answer_alert(p, wid, e2e.trace_window(p))
        titles = e2e.title_centres(root.keep_screenshot(wid, "line_breaks_in_names_bar.png"))
        e2e.drag_pick(p, wid, (titles["Standard"], 9), (titles["Standard"], WEIGHT_BALANCE_ITEM_Y))
        e2e.wait_window(p, WEIGHT_BALANCE)
        e2e.wait_frame(p)
        # The stations' tab, CG SET (the third).
        tab = [t for t in e2e.trace_rows(p, "tab") if t[2] == "CG SET"]
        assert tab, e2e.trace_rows(p, "tab")
        e2e.hand_click(p, wid, int(tab[0][0] + 20), CLIENT_TOP - int(tab[0][1]))
        e2e.wait_until("tab CG SET", lambda: e2e.trace_lines(p)[0].endswith("tab 2"))
        e2e.wait_frame(p)

        # Without the focus: each name drawn whole, on one line, every
        # character of it a glyph (the break a box, the "b" after it).
        drawn = drawn_lines(p)
        for k, name in NAMES.items():
            lines = [order for text, order in drawn if text == name]
            assert lines, (k, name, [t for t, _ in drawn if t.startswith(b"S")])
            assert sorted(set(lines[0])) == [0, 1, 2, 3, 4, len(name) - 1], (k, lines[0])
        root.keep_screenshot(wid, "line_breaks_in_names_fields.png")

        # A click right of the text in station 10's field: the caret goes
        # after the "b" and is drawn there, every glyph of the line left of it.
        x, y = name_field(10)
        e2e.hand_click(p, wid, int(x + 140), CLIENT_TOP - int(y + 3))
        e2e.wait_until("the caret", lambda: e2e.trace_rows(p, "caret"))
        e2e.wait_frame(p)
        carets = [line.split(" ") for line in e2e.trace_lines(p) if line.startswith("caret ")]
        assert len(carets) == 1, carets
        left_of = int(carets[0][5])
        assert left_of == 6, "glyphs left of the caret: %d (S, 0, blank, a, the break's box, b)" % left_of
        caret_x = float(carets[0][1])
        assert x + 20 < caret_x < x + 150, caret_x
        focused = [order for text, order in drawn_lines(p) if text == NAMES[10]]
        assert focused and len(focused[-1]) == 6, focused
        root.keep_screenshot(wid, "line_breaks_in_names_focused.png")

        # Saved: every name as read, byte for byte, the rest of the file too.
        data = e2e.ctrl_s_saved(p, wid, root, PLANE, WEIGHT_BALANCE)
        assert name_lines(data) == NAMES, name_lines(data)
        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


# Each line end and the typed pictures of it, named in two runs of the Open
# dialog at the same place of the list.
BREAK_TWINS = [("\r\n", "\u240d\u240a"), ("\r", "\u240d"), ("\n", "\u240a"), ("\u0085", "\u2424"),
               ("\u2028", "\u21b5"), ("\u2029", "\u00b6")]
FOLDER = "Aircraft/Fleet"
DIALOG = (1000, 760)


def open_rows(p):
    """(x, y, caption) of the Open dialog's rows; a caption is cut at a line
    end the trace's reader takes for one, which the numbers before it are
    not."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "row":
            out.append((float(f[1]), float(f[2]), f[10] if len(f) > 10 else ""))
    return out


def test_open_rows_tell_a_line_end_from_its_picture():
    e2e.need_display()
    looks = []
    for side in (0, 1):
        root = e2e.Root(BUILT_ROOT)
        try:
            acf = e2e.made_new_aircraft_text(BUILT_ROOT)
            root.write(FOLDER + "/Plane.acf", acf)
            # Plain rows between, alike in both runs.
            for i, pair in enumerate(BREAK_TWINS):
                root.write(FOLDER + "/%02d a%sb.acf" % (2 * i + 1, pair[side]), acf)
                root.write(FOLDER + "/%02d a.acf" % (2 * i + 2), acf)
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + FOLDER + "/Plane.acf"])
            e2e.settle(p, wid)
            e2e.open_file_dialog(p, wid)
            shot = os.path.join(root.tmp, "open.png")
            e2e.screenshot(wid, shot)
            os.makedirs(root.kept, exist_ok=True)
            shutil.copy(shot, os.path.join(root.kept, "line_breaks_in_names_open_%d.png" % side))
            rows = open_rows(p)
            s = e2e.Screen(shot, DIALOG)
            look = {}
            for i in range(len(BREAK_TWINS)):
                found = [(x, y) for x, y, c in rows if c.startswith("%02d " % (2 * i + 1))]
                assert len(found) == 1, (i, [c for _, _, c in rows])
                x, y = int(found[0][0]), int(found[0][1])
                look[i] = (x, y, [s.rgb(xx, yy) for yy in range(y - 5, y + 19) for xx in range(x, x + 200)])
            looks.append(look)
            xdotool("key", "--window", str(wid), "Escape")
            e2e.wait_window(p, 0)
            e2e.end_without_saving(p, wid)
        finally:
            root.cleanup()
    for i, pair in enumerate(BREAK_TWINS):
        a, b = looks[0][i][2], looks[1][i][2]
        assert looks[0][i][:2] == looks[1][i][:2], "the twins stand at different places"
        # Full ink: the text's colour against the list's.
        full = max(sum(abs(u - v) for u, v in zip(pa, a[0])) for pa in a) or 1
        apart = sum(sum(abs(u - v) for u, v in zip(pa, pb)) for pa, pb in zip(a, b)) / full
        print("%r / %r: %.1f pixels apart" % (pair[0], pair[1], apart))
        assert apart > 8, "%r and %r look the same (%.1f pixels apart)" % (pair[0], pair[1], apart)


if __name__ == "__main__":
    e2e.run_tests([test_station_names_with_a_line_break_show_whole_and_save_as_read,
                   test_open_rows_tell_a_line_end_from_its_picture])
