"""Names in right-to-left scripts and names with bytes that are not UTF-8, as
the Open dialog lists them: an aircraft folder holds files named in Hebrew,
in Arabic and in Latin mixed with both and with digits, two names that
differ only in one such byte, and three that differ only in characters
that leave no ink (a zero-width space, a right-to-left override).  The control trace's "drawn" lines (asked
for with FRAMBECK_CONTROL_TRACE_TEXTS) give the
order each row's glyphs stand in from left to right; it must be the order
the bidirectional algorithm gives, asked of the library itself.  The two
names with different bad bytes, and the three with invisible characters,
must look different on the screen; so must names that hold overlong forms
of another's letters or ignorable characters that change nothing, and
Korean, Hindi and Thai names a letter apart, and a name with stacks of
marks must not paint over the rows above it.  The
screenshot is kept beside the build in tests/screenshots/ for a person to
look at."""
import ctypes
import os
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
KEPT_SHOTS = os.path.join(os.path.dirname(os.path.abspath(BUILT_ROOT)), "tests", "screenshots")
FOLDER = "Aircraft/Names"
PLANE = FOLDER + "/Plane.acf"
HEBREW = "\u05e9\u05dc\u05d5\u05dd.acf"                      # shalom
ARABIC = "\u0645\u062d\u0645\u062f.acf"                      # Muhammad
MIXED = "Jet \u05d3\u05d2\u05dd 747 \u0633\u0644\u0627\u0645 2.acf"
# The characters drawn within another's glyph: the alef that forms one
# glyph with the lam before it.
JOINED = {HEBREW: set(), ARABIC: set(), MIXED: {len("Jet \u05d3\u05d2\u05dd 747 \u0633\u0644".encode("utf-8"))}}
BAD = [b"Plane \xfe.acf", b"Plane \xff.acf"]
# A name, the same with a zero-width space in it, and one that a
# right-to-left override would show as the first.
ALIKE = ["Jet.acf", "J\u200bet.acf", "J\u202ete\u202c.acf"]
DIALOG = (1000, 760)
xdotool = e2e.xdotool
# Names that must not pass for "Jet.acf" or "Plane.acf": overlong forms of
# their letters, and characters that leave no ink and change nothing where
# they stand (joiners between Latin letters, the grapheme joiner, a
# variation selector, a Hangul filler).
OVERLONG = [b"Pl\xc1\xa1ne.acf", b"Pl\xe0\x81\xa1ne.acf", b"Pl\xf0\x80\x81\xa1ne.acf"]
IGNORABLE = ["J\u200det.acf", "J\u200cet.acf", "J\u034fet.acf", "Je\ufe00t.acf", "\u3164Jet.acf"]
# Korean, Hindi and Thai names, each with one a letter apart.
SCRIPTS = ["\ube44\ud589\uae30.acf", "\ube44\ud589\uc120.acf",
           "\u0935\u093f\u092e\u093e\u0928.acf", "\u0935\u093f\u092e\u093e\u092e.acf",
           "\u0e40\u0e04\u0e23\u0e37\u0e48\u0e2d\u0e07.acf", "\u0e40\u0e04\u0e23\u0e37\u0e48\u0e2d\u0e21.acf"]
# The aircraft the program starts on where the rows compared must not be
# the highlighted one.
START = "Start.acf"
# Twelve letters with eight marks each, first of the files: its marks must
# not climb over the folder rows above it.
STACK = "".join(c + "\u0308\u0301" * 4 for c in "Aaaaaaaaaaaa") + ".acf"


# Names that differ only in what a row draws above or below its letters
# or in characters without ink of their own, each pair listed at the same
# place of the list in two runs of the Open dialog (between plain rows, so
# that the rows around each are alike): a Vietnamese capital's second
# accent, Thai's and Lao's tone over a vowel and a tall letter, the top
# mark of a Devanagari, Arabic and Hebrew stack; an emoji joiner and
# presentation selectors the face forms nothing with, a line separator, a
# blank ending a name.
# (first run's name, second run's name)
TWINS = [("TI\u1ebeNG", "TI\u00c9NG"), ("VI\u1ec6T", "VI\u1eb8T"), ("\u1eb4", "\u1eb2"), ("\u1eae", "\u1eb0"),
         ("\u1ec6\u1ebe\u1ed2 \u1eb4\u1eb6", "\u1eb8\u00c9\u00d3 \u00c5\u0100"),
         ("\u0e1b\u0e35\u0e49", "\u0e1b\u0e35"), ("\u0e9f\u0eb5\u0ecb", "\u0e9f\u0eb5"),
         ("\u0930\u094d\u0915\u0947\u0902", "\u0930\u094d\u0915\u0947"),
         ("\u0637\u064e\u0651", "\u0637\u0651"), ("\u05e9\u05bc\u05c1\u05b8", "\u05e9\u05bc\u05c1"),
         ("\U0001f468\u200d\U0001f469", "\U0001f468\U0001f469"), ("\u2708\ufe0f\ufe0f\ufe0f", "\u2708"),
         ("Jet\u2028", "Jet")]
# Folders (a file name ends in its extension) whose names end in a blank,
# and the same without it.
FOLDER_TWINS = [("Jet\u00a0", "Jet"), ("Jet\u3000", "Jet"), ("Jet\u2800", "Jet"), ("Jet \u2002", "Jet "),
                ("Jet ", "Jet")]
# The bands of ink above the baseline of the Vietnamese twins of the first
# run (by their place in TWINS): the letters, and over a capital its
# accents, a row clear of it; in the list's rows, 15 points apart, the two
# accents of a stack are set one on the other, so that the two rows under
# the row above stay clear.
ACCENT_BANDS = {0: 2, 1: 2, 2: 2, 3: 2, 4: 2}


def library_order(text):
    """The byte offsets of the characters of text (UTF-8) from left to
    right, as the bidirectional library orders a paragraph that takes its
    direction from its first strong character."""
    lib = ctypes.CDLL("libfribidi.so.0")
    n = len(text)
    chars = (ctypes.c_uint32 * n)(*[ord(c) for c in text])
    shown = (ctypes.c_uint32 * (n + 1))()
    to_stored = (ctypes.c_int * n)()
    direction = ctypes.c_uint32(0x40)  # FRIBIDI_PAR_ON
    assert lib.fribidi_log2vis(chars, n, ctypes.byref(direction), shown, None, to_stored, None)
    starts, at = [], 0
    for c in text:
        starts.append(at)
        at += len(c.encode("utf-8"))
    return [starts[to_stored[v]] for v in range(n)]


def drawn_lines(p):
    """(order, text) of the lines of text the last frame drew."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "drawn" and len(f) > 10:
            out.append(([int(v) for v in f[9].split(",")] if f[9] != "-" else [], f[10]))
    return out


def open_dialog_over(root, names, bad_names, kept_as, start=PLANE, **kw):
    """Writes the plane and, beside it, a copy named by each of names and
    of bad_names (bytes, written as they are); starts the program on start
    (the plane unless given; its row is the highlighted one) and opens the
    Open dialog.  Its screenshot is kept as kept_as.  (process, window id,
    screenshot path)."""
    acf = e2e.made_new_aircraft_text(BUILT_ROOT)
    root.write(PLANE, acf)
    folder = root.file(FOLDER).encode("utf-8")
    for name in names:
        root.write(FOLDER + "/" + name, acf)
    for name in bad_names:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(acf)
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + start], **kw)
    e2e.settle(p, wid)
    e2e.open_file_dialog(p, wid)
    shot = os.path.join(root.tmp, "open.png")
    e2e.screenshot(wid, shot)
    os.makedirs(KEPT_SHOTS, exist_ok=True)
    shutil.copy(shot, os.path.join(KEPT_SHOTS, kept_as))
    return p, wid, shot


def row_band(s, y):
    """The colours of the screen s over the list row drawn at y."""
    return [s.rgb(x, yy) for yy in range(int(y) - 3, int(y) + 11) for x in range(30, 330)]


def test_right_to_left_names_are_drawn_in_the_bidirectional_order_and_bad_bytes_show():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid, shot = open_dialog_over(root, [HEBREW, ARABIC, MIXED] + ALIKE, BAD, "open_dialog_names.png",
                                        extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        lines = drawn_lines(p)
        rows = e2e.dialog_rows(p)
        for name in (HEBREW, ARABIC, MIXED):
            drawn = [order for order, text in lines if text == name]
            assert drawn, "%r is not among the texts drawn: %r" % (name, [t for _, t in lines])
            want = [at for at in library_order(name) if at not in JOINED[name]]
            assert drawn[0] == want, "%r drawn in the order %r, the library's is %r" % (name, drawn[0], want)

        # The rows of the two names with a bad byte (the trace shows both
        # alike, as the replacement character): their ink differs.
        bad_rows = sorted(y for y, _, caption in rows if caption == "Plane \ufffd.acf")
        assert len(bad_rows) == 2, rows
        s = e2e.Screen(shot, DIALOG)
        assert row_band(s, bad_rows[0]) != row_band(s, bad_rows[1]), "two names that differ in a bad byte look the same"
        assert s.ink(30, 330, int(bad_rows[0]) - 3, int(bad_rows[0]) + 10) > 15, "no row drawn"
        # Characters that leave no ink of their own show, and an override
        # reorders nothing: the three rows look different.
        alike = [[y for y, _, caption in rows if caption == name] for name in ALIKE]
        assert all(len(y) == 1 for y in alike), rows
        looks = [row_band(s, y[0]) for y in alike]
        for i in range(len(ALIKE)):
            for j in range(i + 1, len(ALIKE)):
                assert looks[i] != looks[j], "%r and %r look the same" % (ALIKE[i], ALIKE[j])
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_names_that_would_pass_for_others_are_told_apart():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # The program starts on an aircraft of its own, so that neither row
        # the lookalikes are compared with is the highlighted one: a row
        # differs from the highlighted row whatever its text.
        p, wid, shot = open_dialog_over(root, ["Jet.acf", STACK, START] + IGNORABLE + SCRIPTS, OVERLONG,
                                        "open_dialog_names_apart.png", start=FOLDER + "/" + START)
        rows = rows_with_x(p)
        highlighted = [c for _, lit, c in e2e.dialog_rows(p) if lit]
        assert highlighted == [START], highlighted
        s = e2e.Screen(shot, DIALOG)

        def row_of(caption):
            found = [(x, y) for x, y, c in rows if c == caption]
            assert len(found) == 1, "%r among the rows: %r" % (caption, [c for _, _, c in rows])
            return found[0]

        # The trace shows a bad byte as the replacement character: the
        # overlong names are the rows with it.
        overlong = [y for x, y, c in rows if "\ufffd" in c]
        assert len(overlong) == len(OVERLONG), rows
        plane, jet = row_band(s, row_of("Plane.acf")[1]), row_band(s, row_of("Jet.acf")[1])
        for y in overlong:
            assert row_band(s, y) != plane, "an overlong name drawn as Plane.acf"
        for name in IGNORABLE:
            assert row_band(s, row_of(name)[1]) != jet, "%r drawn as Jet.acf" % name
        looks = [row_band(s, row_of(name)[1]) for name in SCRIPTS]
        for i in range(0, len(SCRIPTS), 2):
            assert looks[i] != looks[i + 1], "%r and %r look the same" % (SCRIPTS[i], SCRIPTS[i + 1])
            assert s.ink(30, 330, int(row_of(SCRIPTS[i])[1]) - 3, int(row_of(SCRIPTS[i])[1]) + 12) > 15, "no row"

        # The stack of marks stays in its row: above it, over the columns
        # its letters take past the folder names, nothing is drawn.
        x, y = row_of(STACK)
        assert s.ink(int(x) + 40, int(x) + 80, int(y) - 3, int(y) + 12) > 15, "the stacked name is not drawn"
        assert s.ink(int(x) + 40, int(x) + 80, int(y) + 14, int(y) + 60) == 0, "marks paint over the rows above"
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def rows_with_x(p):
    """(x, y, caption) of the open and save dialog's list rows."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "row":
            out.append((float(f[1]), float(f[2]), f[10] if len(f) > 10 else ""))
    return out


def twin_name(i, name):
    """The file (or, past the files, folder) of twin i, and its row's number."""
    if i < len(TWINS):
        return "%02d %s.acf" % (2 * i + 1, name)
    return "%02d %s/Plane.acf" % (2 * i + 1, name)


def test_stacked_marks_and_ignorables_tell_names_apart():
    """Each name of a twin pair drawn at the same place of the list in two
    runs: the rows differ by more than two pixels' worth of full ink; the
    Vietnamese capital shows its letter and its accents apart from it, clear
    of the two rows under the row above."""
    e2e.need_display()
    looks = []
    for side in (0, 1):
        root = e2e.Root(BUILT_ROOT)
        try:
            names = [twin_name(i, pair[side]) for i, pair in enumerate(TWINS + FOLDER_TWINS)]
            # Plain rows between the twins, alike in both runs.
            names += [twin_name(i, "a").replace("%02d " % (2 * i + 1), "%02d " % (2 * i + 2))
                      for i in range(len(TWINS + FOLDER_TWINS))]
            p, wid, shot = open_dialog_over(root, names, [], "open_dialog_twins_%d.png" % side)
            rows = rows_with_x(p)
            s = e2e.Screen(shot, DIALOG)
            look = {}
            for i, pair in enumerate(TWINS + FOLDER_TWINS):
                # (By its number: the trace's lines end at a line separator.)
                found = [(x, y) for x, y, c in rows if c.startswith(twin_name(i, "")[:3])]
                assert len(found) == 1, "%r among the rows: %r" % (twin_name(i, pair[side]), [c for _, _, c in rows])
                x, y = int(found[0][0]), int(found[0][1])
                # From the foot of the row's letters to the top of its
                # marks, over the columns of its name.
                look[i] = (x, y, [s.rgb(xx, yy) for yy in range(y - 5, y + 19) for xx in range(x, x + 200)])
            if side == 0:
                # The Vietnamese names: over the columns of the name after
                # its number, from the baseline up to the foot of the row
                # above (a plain "a.acf"), the rows of ink form the letters
                # and each accent over them apart.
                for i, want in ACCENT_BANDS.items():
                    x, y, _ = look[i]
                    bands, before = 0, False
                    for yy in range(y, y + 15):
                        inked = s.ink(x + 16, x + 76, yy, yy) > 0
                        bands += inked and not before
                        before = inked
                    assert bands == want, "%r drawn in %d bands of ink, not %d" % (TWINS[i][0], bands, want)
                    top = max(yy for yy in range(y, y + 15) if s.ink(x + 16, x + 76, yy, yy) > 0)
                    assert top >= y + 10, "%r: its accents' ink ends %d rows over its baseline" % (TWINS[i][0], top - y)
                    assert top <= y + 12, "%r: its accents reach %d rows over its baseline, into the two rows " \
                        "under the row above" % (TWINS[i][0], top - y)
            looks.append(look)
            xdotool("key", "--window", str(wid), "Escape")
            e2e.wait_window(p, 0)
            e2e.end_without_saving(p, wid)
        finally:
            root.cleanup()
    for i, pair in enumerate(TWINS + FOLDER_TWINS):
        a, b = looks[0][i][2], looks[1][i][2]
        assert looks[0][i][:2] == looks[1][i][:2], "the twins stand at different places"
        # Full ink: the text's colour against the list's.
        full = max(sum(abs(u - v) for u, v in zip(pa, a[0])) for pa in a) or 1
        apart = sum(sum(abs(u - v) for u, v in zip(pa, pb)) for pa, pb in zip(a, b)) / full
        print("%r / %r: %.1f pixels apart" % (pair[0], pair[1], apart))
        assert apart > 2, "%r and %r look the same (%.1f pixels apart)" % (pair[0], pair[1], apart)


if __name__ == "__main__":
    e2e.run_tests([test_right_to_left_names_are_drawn_in_the_bidirectional_order_and_bad_bytes_show,
                   test_names_that_would_pass_for_others_are_told_apart,
                   test_stacked_marks_and_ignorables_tell_names_apart])
