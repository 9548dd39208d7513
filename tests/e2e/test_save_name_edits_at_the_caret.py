"""Names of mixed direction and of letters with marks edited in the Save
window's name field, on the real window, each saved for a new aircraft (in
the root folder) and read back from the disk.  Where Hebrew and Latin or
digits meet, a letter typed or a character deleted is the one beside the
caret as it is drawn: End in "Jet 747 shalom" and in "shalom abc 123" draws
the caret at the end a letter typed goes to; after the blank of "shalom
abc 123" Backspace takes the blank drawn beside the caret; a click left of
a Hebrew or an Arabic name puts the caret at its end.  Delete and Backspace
take a whole Arabic letter with its marks and a whole Devanagari conjunct
with its vowel sign.  Where the caret is drawn and where the letters are
comes from the control trace: its "caret" row counts the glyphs drawn left
of the caret, its "drawn" rows give the order of each line's glyphs."""
import sys

import frambeck_e2e as e2e
from test_save_names import keys_typing_only_text, open_save_as, saved_names, type_text

BUILT_ROOT = sys.argv[1]
DIALOG = (1000, 760)
TEXTS = {"FRAMBECK_CONTROL_TRACE_TEXTS": "1"}
xdotool = e2e.xdotool

SHALOM = "\u05e9\u05dc\u05d5\u05dd"
ALEF_BET_GIMEL, DALET = "\u05d0\u05d1\u05d2", "\u05d3"
MARHABA = "\u0645\u0631\u062d\u0628\u0627"
ARABIC_DAL = "\u062f"
# Muhammad, pointed: mim-damma, ha-fatha, mim-shadda-fatha, dal.
MU, HA_A, MMA, DAL = "\u0645\u064f", "\u062d\u064e", "\u0645\u0651\u064e", "\u062f"
# Kshatriya: the conjunct ksha, the conjunct tra with its vowel sign i, ya.
KSHA, TRI, YA = "\u0915\u094d\u0937", "\u0924\u094d\u0930\u093f", "\u092f"


def key(p, wid, *names):
    for name in names:
        xdotool("key", "--window", str(wid), name)
    e2e.wait_frame(p)


def name_field(p):
    """(x, y, width) of the Save window's name field, in its content points."""
    fields = [line.split() for line in e2e.trace_lines(p)[1:] if line.startswith("text ")]
    assert fields, e2e.trace_lines(p)
    return float(fields[0][1]), float(fields[0][2]), float(fields[0][3])


def caret_slot(p):
    """How many glyphs of the field's line are drawn left of its caret."""
    rows = [line.split(" ") for line in e2e.trace_lines(p)[1:] if line.startswith("caret ")]
    assert rows, "no caret drawn"
    return int(rows[-1][5])


def drawn_order(p, text):
    """The byte offsets of the glyphs of the field's line holding text, from
    left to right, as offsets in text (the field shows the part of a long
    line that fits; text holds a character found once in it)."""
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "drawn" and len(f) > 10 and f[10] and f[10] in text and len(f[10]) >= 3:
            shown = f[10]
            if text.count(shown) != 1:
                continue
            lo = len(text[:text.index(shown)].encode("utf-8"))
            return [lo + int(v) for v in f[9].split(",")] if f[9] != "-" else []
    raise AssertionError("the field's line %r is not among the lines drawn" % text)


def shown_part(p, text):
    """The part of text the field's line shows (all of it, or what fits of a
    long line), or None while it shows no part of text."""
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "drawn" and len(f) > 10 and len(f[10]) >= 3 and f[10] in text and text.count(f[10]) == 1:
            return f[10]
    return None


def wait_shown(p, text, start=None):
    """Waits until the field shows text whole, or of a line too long for it
    a part with its start in sight (start True) or scrolled away from its
    start (start False): keys typed faster than frames come are taken over
    several frames."""
    def shown():
        part = shown_part(p, text)
        if part is None:
            return False
        return part == text if start is None else text.startswith(part) == start
    e2e.wait_until("the field to show %r (%s)" % (text, {None: "whole", True: "its start", False: "scrolled"}[start]),
                   shown)


def drawn_texts(p):
    return [line.split(" ", 10)[10] for line in e2e.trace_lines(p)[1:]
            if line.startswith("drawn ") and len(line.split(" ", 10)) > 10]


def offset_of(text, i):
    return len(text[:i].encode("utf-8"))


def first_difference(a, b):
    i = 0
    while i < min(len(a), len(b)) and a[i] == b[i]:
        i += 1
    return i


def typed_beside(p, wid, now, typed, wrong, what, start=None):
    """Types one character where the caret stands in the field holding now
    (shown as wait_shown has it); it must be drawn where
    the caret was, between the glyphs drawn either side of the caret.  The
    text after."""
    wait_shown(p, now, start)
    slot = caret_slot(p)
    before = drawn_order(p, now)
    left = before[slot - 1] if slot > 0 else None
    right = before[slot] if slot < len(before) else None
    type_text(p, wid, typed, delay=120)

    def drawn_with_it():
        # One text with the character typed is drawn once it is taken.
        orders = {}
        for t in [now[:i] + typed + now[i:] for i in range(len(now) + 1)]:
            try:
                orders[t] = drawn_order(p, t)
            except AssertionError:
                pass
        return orders if len(orders) == 1 else None
    text, order = e2e.wait_until("%s: %r typed to be drawn" % (what, typed), drawn_with_it).popitem()
    at = offset_of(text, first_difference(now, text))
    grown = len(typed.encode("utf-8"))

    def moved(offset):
        return None if offset is None else offset + (grown if offset >= at else 0)
    i = order.index(at)
    beside = (moved(left), moved(right))
    drawn = (order[i - 1] if i > 0 else None, order[i + 1] if i + 1 < len(order) else None)
    if drawn != beside:
        wrong.append("%s: the caret drawn between the glyphs of %r, %r typed drawn between %r" %
                     (what, beside, typed, drawn))
    return text


def deleted_beside(p, wid, now, key_name, wrong, what):
    """Presses Backspace or Delete in the field holding now; what it takes
    must be drawn beside the caret.  The text after."""
    wait_shown(p, now)
    slot = caret_slot(p)
    before = drawn_order(p, now)
    key(p, wid, key_name)
    texts = [now[:i] + now[i + 1:] for i in range(len(now))]

    def drawn_without_it():
        left = []
        for t in texts:
            try:
                drawn_order(p, t)
                left.append(t)
            except AssertionError:
                pass
        return left if len(set(left)) == 1 else None
    left = e2e.wait_until("%s: %s to be taken" % (what, key_name), drawn_without_it)
    place = before.index(offset_of(now, first_difference(now, left[0])))
    if place not in (slot - 1, slot):
        wrong.append("%s: the caret drawn with %d glyphs left of it, %s took the glyph drawn %d from the left" %
                     (what, slot, key_name, place))
    return left[0]


def click_left_end(p, wid):
    x, y, _ = name_field(p)
    e2e.hand_click(p, wid, *e2e.Screen.point_in(DIALOG, int(x) + 1, int(y + 3), e2e.window_size(wid)))


def save_each(root, cases):
    """Starts the program; for each (steps, name wanted) opens Save As, takes
    the steps in its name field, presses Return and reads the name of the
    file written.  Returns what went wrong."""
    wrong = []
    chars = {c for steps, name in cases for c in name if ord(c) > 0x7f}
    with keys_typing_only_text(chars):
        p, wid = e2e.launch(root, extra_env=TEXTS)
        e2e.settle(p, wid)
        for steps, name in cases:
            before = set(saved_names(root))
            open_save_as(p, wid)
            steps(p, wid, wrong)
            key(p, wid, "Return")
            e2e.wait_until("a new file to be written", lambda: set(saved_names(root)) - before or p.poll() is not None)
            e2e.settle(p, wid)
            new = set(saved_names(root)) - before
            assert len(new) == 1, new
            got = new.pop()
            if got != name + ".acf":
                wrong.append("saved %r, not %r" % (got, name + ".acf"))
        assert e2e.close(p, wid) == 0
    return wrong


def test_at_a_run_boundary_the_edit_is_where_the_caret_is_drawn():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        def end_of_latin_then_hebrew(p, wid, wrong):
            # The name offered is selected whole: typing replaces it.
            type_text(p, wid, "Jet 747 " + SHALOM, delay=60)
            key(p, wid, "End")
            typed_beside(p, wid, "Jet 747 " + SHALOM, "X", wrong, "End in a left-to-right name ending in Hebrew")

        def end_of_hebrew_then_latin(p, wid, wrong):
            type_text(p, wid, SHALOM + " abc 123", delay=60)
            key(p, wid, "End")
            typed_beside(p, wid, SHALOM + " abc 123", DALET, wrong, "End in a Hebrew name ending in digits")

        def backspace_after_the_blank(p, wid, wrong):
            # "abc 123", Home, then the Hebrew word and its blank typed in
            # front: the caret stands after the blank, before "abc".
            type_text(p, wid, "abc 123", delay=60)
            key(p, wid, "Home")
            type_text(p, wid, SHALOM + " ", delay=120)
            deleted_beside(p, wid, SHALOM + " abc 123", "BackSpace", wrong, "Backspace after the blank")

        def click_left_of_hebrew(p, wid, wrong):
            type_text(p, wid, ALEF_BET_GIMEL, delay=120)
            key(p, wid, "Home")
            wait_shown(p, ALEF_BET_GIMEL)
            click_left_end(p, wid)
            if caret_slot(p) != 0:
                wrong.append("a click left of a Hebrew name: the caret drawn %d glyphs in" % caret_slot(p))
            type_text(p, wid, DALET, delay=120)

        def click_left_of_arabic(p, wid, wrong):
            type_text(p, wid, MARHABA, delay=120)
            key(p, wid, "Home")
            click_left_end(p, wid)
            type_text(p, wid, ARABIC_DAL, delay=120)

        def end_of_latin_then_arabic(p, wid, wrong):
            type_text(p, wid, "abc " + MARHABA, delay=60)
            key(p, wid, "End")
            typed_beside(p, wid, "abc " + MARHABA, "X", wrong, "End in a left-to-right name ending in Arabic")

        long_name = "Jet 747 " + " ".join([SHALOM, ALEF_BET_GIMEL] * 10)

        def end_of_a_scrolled_name(p, wid, wrong):
            # Wider than the field: End scrolls it to show its right end.
            type_text(p, wid, long_name, delay=20)
            key(p, wid, "Home")
            wait_shown(p, long_name, start=True)
            key(p, wid, "End")
            after = typed_beside(p, wid, long_name, "X", wrong, "End in a scrolled left-to-right name ending in Hebrew",
                                 start=False)
            if "J" in [t[0] for t in drawn_texts(p) if t in after]:
                wrong.append("the long name is not scrolled: its start is in sight")

        wrong = save_each(root, [
            (end_of_latin_then_hebrew, "Jet 747 " + SHALOM + "X"),
            (end_of_hebrew_then_latin, SHALOM + " abc 123" + DALET),
            (backspace_after_the_blank, SHALOM + "abc 123"),
            (click_left_of_hebrew, ALEF_BET_GIMEL + DALET),
            (click_left_of_arabic, MARHABA + ARABIC_DAL),
            (end_of_latin_then_arabic, "abc " + MARHABA + "X"),
            (end_of_a_scrolled_name, long_name + "X"),
        ])
        assert not wrong, "; ".join(wrong)
    finally:
        root.cleanup()


def test_delete_and_backspace_take_whole_characters():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        def delete_before_a_pointed_letter(p, wid, wrong):
            type_text(p, wid, HA_A + MMA + DAL, delay=120)
            key(p, wid, "Home")
            type_text(p, wid, MU, delay=120)
            key(p, wid, "Delete")

        def backspace_after_a_pointed_letter(p, wid, wrong):
            type_text(p, wid, MU + HA_A, delay=120)
            key(p, wid, "BackSpace")
            type_text(p, wid, DAL, delay=120)

        def delete_before_a_conjunct(p, wid, wrong):
            type_text(p, wid, TRI + YA, delay=120)
            key(p, wid, "Home")
            type_text(p, wid, KSHA, delay=120)
            key(p, wid, "Delete")

        def backspace_after_a_conjunct(p, wid, wrong):
            type_text(p, wid, TRI + YA, delay=120)
            key(p, wid, "Home")
            type_text(p, wid, KSHA, delay=120)
            key(p, wid, "BackSpace")

        wrong = save_each(root, [
            (delete_before_a_pointed_letter, MU + MMA + DAL),
            (backspace_after_a_pointed_letter, MU + DAL),
            (delete_before_a_conjunct, KSHA + YA),
            (backspace_after_a_conjunct, TRI + YA),
        ])
        assert not wrong, "; ".join(wrong)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_at_a_run_boundary_the_edit_is_where_the_caret_is_drawn,
                   test_delete_and_backspace_take_whole_characters])
