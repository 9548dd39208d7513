"""A Hebrew name edited in the Save window's name field as it is read, on
the real window, for a new aircraft (saved in the root folder): the caret
goes where the keys and the mouse say on screen, and a letter typed there
lands there in the name saved.  After the arrows (Right from the name's
end, drawn at its left, goes one letter to the right), after Home (the
name's start, drawn at its right; Left goes one letter on), and after a
click on a letter in sight in a name wider than the field (scrolled by
Home to its start): each name is saved and read back from the disk.  The
field's place is read from the control trace."""
import os
import sys

import frambeck_e2e as e2e
from test_save_names import keys_typing_only_text, open_save_as, saved_names, start, type_text, wait_saved

BUILT_ROOT = sys.argv[1]
DIALOG = (1000, 760)
SHIN, LAMED, VAV, MEM, FINAL_MEM, DALET = "\u05e9", "\u05dc", "\u05d5", "\u05de", "\u05dd", "\u05d3"
SHALOM = SHIN + LAMED + VAV + FINAL_MEM
# Three words, each wider than a third of the field and all three wider
# than it: Home shows the first word whole at the right and the second's
# start left of it; the third is out of sight.
LONG = " ".join([SHIN * 40, LAMED * 40, MEM * 40])
xdotool = e2e.xdotool


def key(wid, *names):
    for name in names:
        xdotool("key", "--window", str(wid), name)


def name_field(p):
    """(x, y, width) of the Save window's name field, in its content points."""
    fields = [line.split() for line in e2e.trace_lines(p)[1:] if line.startswith("text ")]
    assert fields, e2e.trace_lines(p)
    return float(fields[0][1]), float(fields[0][2]), float(fields[0][3])


def save_typed(p, wid, root, steps):
    """Save As, the steps taken in the name field, Return: the name of the
    file written."""
    before = set(saved_names(root))
    open_save_as(p, wid)
    steps()
    e2e.wait_frame(p)
    key(wid, "Return")
    e2e.wait_until("a new file to be written", lambda: set(saved_names(root)) - before or p.poll() is not None)
    e2e.settle(p, wid)
    new = set(saved_names(root)) - before
    assert len(new) == 1, new
    return new.pop()


def test_a_hebrew_name_is_edited_where_the_caret_is_seen():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        with keys_typing_only_text(c for c in set(LONG + SHALOM + DALET) if ord(c) > 0x7f):
            p, wid = start(root)

            def after_arrows():
                # The name offered is selected whole: the typing replaces it;
                # the caret then stands after its last letter, at its left.
                type_text(p, wid, SHALOM, delay=120)
                key(wid, "Right")
                type_text(p, wid, DALET, delay=120)

            def after_home():
                type_text(p, wid, SHALOM, delay=120)
                key(wid, "Home", "Left")
                type_text(p, wid, DALET, delay=120)

            def after_a_click():
                type_text(p, wid, LONG, delay=40)
                key(wid, "Home")
                e2e.wait_frame(p)
                x, y, width = name_field(p)
                # Near the field's left end: the second word, in sight.
                e2e.hand_click(p, wid, *e2e.Screen.point_in(DIALOG, int(x + 12), int(y + 3), e2e.window_size(wid)))
                type_text(p, wid, DALET, delay=120)
            saved = [save_typed(p, wid, root, steps) for steps in (after_arrows, after_home, after_a_click)]
            assert e2e.close(p, wid) == 0
        wrong = []
        if saved[0] != SHIN + LAMED + VAV + DALET + FINAL_MEM + ".acf":
            wrong.append("after Right: %r" % saved[0])
        if saved[1] != SHIN + DALET + LAMED + VAV + FINAL_MEM + ".acf":
            wrong.append("after Home and Left: %r" % saved[1])
        words = saved[2][:-len(".acf")].split(" ")
        # The letter goes into the second word, where the click was.
        if not (len(words) == 3 and words[0] == SHIN * 40 and words[2] == MEM * 40 and DALET in words[1]
                and words[1].replace(DALET, "") == LAMED * 40):
            wrong.append("after a click on the second word: %r" % words)
        assert not wrong, "; ".join(wrong)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_hebrew_name_is_edited_where_the_caret_is_seen])
