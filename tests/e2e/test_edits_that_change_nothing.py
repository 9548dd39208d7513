"""Edits on the real window of the panel editor that leave what was there as
it was, the aircraft saved with Ctrl+S and read back as bytes.

- A number cell opened and ended with nothing typed writes nothing: the
  bottom bar's Size cell of a knob whose size is 7.125 (shown on two
  decimals, "7.12") is double-clicked and its edit ended by Return, a click
  elsewhere, Tab, and the write-back Ctrl+S runs first; the saved aircraft
  is byte for byte the one saved before, the size still 7.125.  The same
  with Apply To All checked and two instruments selected: the other one
  keeps its own size.
- A mark that does not fit takes nothing that was there: in the
  hierarchy's 19-byte name cell holding a lone accent and 16 "a", Home, an
  "e" pasted (it joins the accent), then U+0308 typed, which does not fit:
  the name keeps all it held with the pasted "e".
"""
import sys

import frambeck_e2e as e2e
from test_save_names import keys_typing_only_text, type_text

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Looked/Looked.acf"
# Window pixels (y from the top, default screen settings, 1024 x 768): the
# bottom bar's Size cell and Apply To All box, the hierarchy's second row,
# and a spot in the empty Key Frames table.
BAR_SIZE = (475, 755)
APPLY_TO_ALL = (828, 755)
HIERARCHY_ROW_2 = (850, 80)
KEY_FRAMES_EMPTY = (890, 600)
# The colour of selected text in an edited cell.
SELECTION = (255, 204, 51)

ACUTE = "\u0301"
DIAERESIS = "\u0308"

xdotool = e2e.xdotool


def two_knobs(aircraft):
    """The bytes of an aircraft whose 2-D panel holds the knob "knob" of
    size 3.5 and the knob "dial" of size 7.125."""
    knobs = (b"#Insts 0, parent=0, ins_type=796\r\ngen_rotary knob\r\n  POS 200.000000 150.000000\r\n"
             b"  SIZE 3.500000\r\n  DATAREF sim/test/knob\r\n  LIGHT_MODE MECHANICAL\r\n  LIGHT_RHEOSTAT 0\r\n\r\n"
             b"#Insts 1, parent=0, ins_type=796\r\ngen_rotary dial\r\n  POS 400.000000 150.000000\r\n"
             b"  SIZE 7.125000\r\n  DATAREF sim/test/dial\r\n  LIGHT_MODE MECHANICAL\r\n  LIGHT_RHEOSTAT 0\r\n\r\n")
    assert b"PANEL_2D_BEGIN\r\n" in aircraft
    return aircraft.replace(b"PANEL_2D_BEGIN\r\n", b"PANEL_2D_BEGIN\r\n" + knobs, 1)


def sizes(data):
    """{name: SIZE words} of the knobs in the 2-D panel's bytes."""
    section = data[data.index(b"PANEL_2D_BEGIN"):data.index(b"PANEL_2D_END")]
    out = {}
    name = None
    for line in section.split(b"\r\n"):
        if line.startswith(b"gen_rotary "):
            name = line[len(b"gen_rotary "):]
        elif line.startswith(b"  SIZE ") and name is not None:
            out[name] = line.split()[1]
    return out


def selected_pixels(p, wid, root, at, shot):
    """Pixels of selected text in the cell around at, on a screenshot kept as
    shot."""
    img = root.keep_screenshot(wid, shot)
    return sum(1 for x in range(at[0] - 20, at[0] + 20) for y in range(at[1] - 7, at[1] + 7)
               if e2e.pixel_from_top(img, x, y) == SELECTION)


def open_the_size_cell(p, wid, root, shot):
    """The Size cell double-clicked, as a user opens it to look at its
    number; Shift+Home then selects the number's start, to see the edit
    open: nothing typed."""
    e2e.hand_pause(p)
    e2e.double_click_to_edit(p, wid, BAR_SIZE)
    xdotool("key", "--window", str(wid), "shift+Home")
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    assert selected_pixels(p, wid, root, BAR_SIZE, shot) > 20, "the Size cell's edit stands open"


def end_by_return(p, wid):
    xdotool("key", "--window", str(wid), "Return")


def end_by_a_click_elsewhere(p, wid):
    e2e.hand_click(p, wid, *KEY_FRAMES_EMPTY)


def end_by_tab(p, wid):
    # Tab walks on to the Name cell, whose edit Escape then drops.
    xdotool("key", "--window", str(wid), "Tab")
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Escape")


ENDS = [("return", end_by_return), ("click", end_by_a_click_elsewhere), ("tab", end_by_tab),
        ("ctrl_s", None)]


def each_end_writes_nothing(p, wid, root, before, what):
    for name, end in ENDS:
        open_the_size_cell(p, wid, root, "unchanged_%s_%s.png" % (what, name))
        if end is not None:
            end(p, wid)
            e2e.wait_frame(p)
            e2e.wait_frame(p)
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert sizes(data) == {b"knob": b"3.500000", b"dial": b"7.125000"}, (what, name, sizes(data))
        assert data == before, "%s, ended by %s: the saved aircraft changed" % (what, name)


def test_a_number_cell_opened_and_ended_unchanged_writes_nothing():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(REL, two_knobs(e2e.made_new_aircraft_text(BUILT_ROOT)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.settle(p, wid)
        e2e.open_panel_2d_editor(p, wid, root, "unchanged_bar.png")
        e2e.hand_click(p, wid, *HIERARCHY_ROW_2)  # the dial becomes the edited instrument
        e2e.wait_until("the dial's size in the bottom bar", lambda: "7.12" in e2e.drawn_texts(p))
        before = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert sizes(before) == {b"knob": b"3.500000", b"dial": b"7.125000"}, sizes(before)
        each_end_writes_nothing(p, wid, root, before, "one")

        # Both knobs selected (Ctrl and a click on the knob adds it; the
        # dial stays the edited one), Apply To All checked.
        e2e.hand_pause(p)
        xdotool("keydown", "--window", str(wid), "ctrl")
        e2e.hand_click(p, wid, *e2e.HIERARCHY_NAME_CELL)
        xdotool("keyup", "--window", str(wid), "ctrl")
        e2e.wait_frame(p)
        assert "7.12" in e2e.drawn_texts(p), "the dial is still the edited instrument"
        e2e.hand_click(p, wid, *APPLY_TO_ALL)
        each_end_writes_nothing(p, wid, root, before, "apply_to_all")

        # The check is the one the edits go through: a number typed goes to
        # both knobs.
        e2e.hand_pause(p)
        e2e.hand_click(p, wid, *BAR_SIZE)
        xdotool("type", "--window", str(wid), "--delay", "30", "2.5")
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_frame(p)
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert sizes(data) == {b"knob": b"2.500000", b"dial": b"2.500000"}, sizes(data)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_a_mark_that_does_not_fit_keeps_the_name_that_was_there():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        name = ACUTE + "a" * 16
        aircraft = e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT))
        root.write(REL, aircraft.replace(b"gen_rotary knob\r\n", b"gen_rotary " + name.encode() + b"\r\n", 1))
        with keys_typing_only_text(DIAERESIS):
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL],
                                extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
            e2e.settle(p, wid)
            e2e.open_panel_2d_editor(p, wid, root, "kept_name_bar.png")
            e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
            xdotool("key", "--window", str(wid), "Home")
            with e2e.clipboard_holding(root, "e"):
                xdotool("key", "--window", str(wid), "ctrl+v")
                e2e.wait_until("the pasted e in the cell",
                               lambda: any(d.startswith("e" + ACUTE) for d in e2e.drawn_texts(p)))
            type_text(p, wid, DIAERESIS)
            xdotool("key", "--window", str(wid), "Return")
            e2e.wait_frame(p)
            data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
            assert e2e.rotary_knob_name(data) == ("e" + name).encode(), e2e.rotary_knob_name(data)
            e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_number_cell_opened_and_ended_unchanged_writes_nothing,
                   test_a_mark_that_does_not_fit_keeps_the_name_that_was_there])
