"""Names of mixed direction and of letters with marks edited in the Save
window's name field, on the real window, each saved for a new aircraft (in
the root folder) and read back from the disk.  Where Hebrew and Latin or
digits meet, a letter typed or a character deleted is the one beside the
caret as it is drawn: End in "Jet 747 shalom" and in "shalom abc 123" draws
the caret at the end a letter typed goes to; after the blank of "shalom
abc 123" Backspace takes the blank drawn beside the caret; a click left of
a Hebrew or an Arabic name puts the caret at its end.  Delete and Backspace
take a whole Arabic letter with its marks and a whole Devanagari conjunct
with its vowel sign.  At a direction boundary (Hebrew, Arabic and Persian
names with Latin and digits at either end and in the middle) a second
caret shows where a letter of the other direction goes: such a letter or
a digit typed there is drawn beside it, a letter of the name's own
direction beside the caret, and Backspace and Delete take a character
drawn beside one of the two.  Where the caret is drawn and where the
letters are comes from the control trace: its "caret" and "second_caret"
rows count the glyphs drawn left of each caret, its "drawn" rows give the
order of each line's glyphs.  Each name is read back from the disk as
bytes."""
import os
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
IRAN = "\u0627\u06cc\u0631\u0627\u0646"


def key(p, wid, *names):
    for name in names:
        xdotool("key", "--window", str(wid), name)
    e2e.wait_frame(p)


def name_field(p):
    """(x, y, width) of the Save window's name field, in its content points."""
    fields = [line.split() for line in e2e.trace_lines(p)[1:] if line.startswith("text ")]
    assert fields, e2e.trace_lines(p)
    return float(fields[0][1]), float(fields[0][2]), float(fields[0][3])


def caret_slot(p, kind="caret"):
    """How many glyphs of the field's line are drawn left of its caret (kind
    "second_caret": of the second caret of a direction boundary)."""
    rows = [line.split(" ") for line in e2e.trace_lines(p)[1:] if line.startswith(kind + " ")]
    assert rows, "no %s drawn" % kind
    return int(rows[-1][5])


def second_slot(p):
    return caret_slot(p, "second_caret")


def carets_apart(p):
    """Whether the field draws a second caret apart from its caret."""
    return any(line.startswith("second_caret ") for line in e2e.trace_lines(p)[1:])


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


def offset_of(text, i):
    return len(text[:i].encode("utf-8"))


def first_difference(a, b):
    i = 0
    while i < min(len(a), len(b)) and a[i] == b[i]:
        i += 1
    return i


def typed_beside(p, wid, now, typed, wrong, what, start=None, slot_of=caret_slot):
    """Types one character where the caret stands in the field holding now
    (shown as wait_shown has it); it must be drawn where
    the caret was (slot_of second_slot: the second caret), between the
    glyphs drawn either side of it.  The text after."""
    wait_shown(p, now, start)
    slot = slot_of(p)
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
    must be drawn beside the caret, or beside the second caret when one is
    drawn.  The text after."""
    wait_shown(p, now)
    slots = [caret_slot(p)] + ([second_slot(p)] if carets_apart(p) else [])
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
    if not any(place in (slot - 1, slot) for slot in slots):
        wrong.append("%s: the carets drawn with %r glyphs left of them, %s took the glyph drawn %d from the left" %
                     (what, slots, key_name, place))
    return left[0]


def click_left_end(p, wid):
    x, y, _ = name_field(p)
    e2e.hand_click(p, wid, *e2e.Screen.point_in(DIALOG, int(x) + 1, int(y + 3), e2e.window_size(wid)))


def save_each(root, cases, typed=""):
    """Starts the program; for each (steps, name wanted) opens Save As, takes
    the steps in its name field, presses Return and reads the name of the
    file written.  typed: the characters the steps type that no name wanted
    holds.  Returns what went wrong."""
    wrong = []
    # Every character the steps type has a key of its own, those the names
    # lose on the way (the ha of "muhammad") too: xdotool would otherwise
    # bind a key for the one press and take it back, and a program slow to
    # read it reads another character or none.
    chars = {c for steps, name in cases for c in name + typed if ord(c) > 0x7f}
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
            elif (name + ".acf").encode("utf-8") not in os.listdir(os.fsencode(root.path)):
                wrong.append("the bytes of %r are not among the names on the disk" % name)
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
            if "J" in [t[0] for t in e2e.drawn_texts(p) if t in after]:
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

        # (A virama typed before a consonant joins the two into one
        # character, and the caret goes after it: the names are typed
        # whole, then the caret is put after the first conjunct.)
        def delete_before_a_conjunct(p, wid, wrong):
            type_text(p, wid, KSHA + TRI + YA, delay=120)
            key(p, wid, "Home", "Right")
            key(p, wid, "Delete")

        def backspace_after_a_conjunct(p, wid, wrong):
            type_text(p, wid, KSHA + TRI + YA, delay=120)
            key(p, wid, "Home", "Right")
            key(p, wid, "BackSpace")

        wrong = save_each(root, [
            (delete_before_a_pointed_letter, MU + MMA + DAL),
            (backspace_after_a_pointed_letter, MU + DAL),
            (delete_before_a_conjunct, KSHA + YA),
            (backspace_after_a_conjunct, TRI + YA),
        ], typed=HA_A)
        assert not wrong, "; ".join(wrong)
    finally:
        root.cleanup()


def home_or_end(p, wid, name, text, right):
    """Presses Home or End in the field holding text and waits until its
    caret is drawn at that end of the line, the right (right True) or the
    left: the key waits behind the letters typed before it."""
    key(p, wid, name)
    wait_shown(p, text)
    e2e.wait_until("the caret at the %s end after %s" % ("right" if right else "left", name),
                   lambda: caret_slot(p) == (len(drawn_order(p, text)) if right else 0))


def test_at_a_direction_boundary_each_direction_has_its_caret():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        def hebrew_then_latin_and_digits(p, wid, wrong):
            # End: the caret at the left end, where a Hebrew letter goes; the
            # second caret right of "123", where a Latin letter goes.
            type_text(p, wid, SHALOM + " abc 123", delay=60)
            home_or_end(p, wid, "End", SHALOM + " abc 123", False)
            now = typed_beside(p, wid, SHALOM + " abc 123", "X", wrong, "a Latin letter after the digits",
                               slot_of=second_slot)
            typed_beside(p, wid, now, DALET, wrong, "a Hebrew letter at the end")

        def delete_after_the_blank(p, wid, wrong):
            # After the blank, before "abc": Delete takes the "a" beside the
            # second caret, a Latin letter typed goes there too.
            type_text(p, wid, "abc 123", delay=60)
            home_or_end(p, wid, "Home", "abc 123", False)
            type_text(p, wid, SHALOM + " ", delay=120)
            now = deleted_beside(p, wid, SHALOM + " abc 123", "Delete", wrong, "Delete after the blank")
            typed_beside(p, wid, now, "X", wrong, "a Latin letter after the blank", slot_of=second_slot)

        def latin_then_hebrew(p, wid, wrong):
            # End: Backspace takes the last Hebrew letter, drawn in the middle
            # of the line beside the second caret; a Hebrew letter goes there.
            type_text(p, wid, "Jet 747 " + SHALOM, delay=60)
            home_or_end(p, wid, "End", "Jet 747 " + SHALOM, True)
            now = deleted_beside(p, wid, "Jet 747 " + SHALOM, "BackSpace", wrong, "Backspace after the Hebrew")
            typed_beside(p, wid, now, DALET, wrong, "a Hebrew letter after the Hebrew", slot_of=second_slot)

        def arabic_with_latin_in_the_middle(p, wid, wrong):
            type_text(p, wid, MARHABA + " Jet", delay=60)
            home_or_end(p, wid, "End", MARHABA + " Jet", False)
            now = typed_beside(p, wid, MARHABA + " Jet", "7", wrong, "a digit after the Latin", slot_of=second_slot)
            now = typed_beside(p, wid, now, " ", wrong, "a blank at the end")
            typed_beside(p, wid, now, ARABIC_DAL, wrong, "an Arabic letter at the end")

        def latin_then_persian(p, wid, wrong):
            type_text(p, wid, "Air " + IRAN, delay=60)
            home_or_end(p, wid, "End", "Air " + IRAN, True)
            typed_beside(p, wid, "Air " + IRAN, ARABIC_DAL, wrong, "a Persian letter after the Persian",
                         slot_of=second_slot)

        def digits_before_hebrew(p, wid, wrong):
            # Home in a Hebrew name that starts with a number: the caret at
            # the right end, the second caret left of the number, where a
            # digit typed goes.
            type_text(p, wid, "747 " + SHALOM + " Jet", delay=60)
            home_or_end(p, wid, "Home", "747 " + SHALOM + " Jet", True)
            typed_beside(p, wid, "747 " + SHALOM + " Jet", "1", wrong, "a digit before the number",
                         slot_of=second_slot)

        wrong = save_each(root, [
            (hebrew_then_latin_and_digits, SHALOM + " abc 123X" + DALET),
            (delete_after_the_blank, SHALOM + " Xbc 123"),
            (latin_then_hebrew, "Jet 747 " + SHALOM[:-1] + DALET),
            (arabic_with_latin_in_the_middle, MARHABA + " Jet7 " + ARABIC_DAL),
            (latin_then_persian, "Air " + IRAN + ARABIC_DAL),
            (digits_before_hebrew, "1747 " + SHALOM + " Jet"),
        ])
        assert not wrong, "; ".join(wrong)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_at_a_run_boundary_the_edit_is_where_the_caret_is_drawn,
                   test_delete_and_backspace_take_whole_characters,
                   test_at_a_direction_boundary_each_direction_has_its_caret])
