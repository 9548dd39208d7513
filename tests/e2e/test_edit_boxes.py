"""An edit is drawn alone, in its edit box, wherever the cell is, on the
real window (screenshots read back and kept), the names saved with Ctrl+S
and read back as bytes:
- the hierarchy's name cell in its third row, double-clicked and typed in:
  the typed text dark in a white box, as in the first row, never on the
  selection's blue;
- the bottom bar's Name field, its text deleted: the box is empty but for
  the caret (the stored name is not drawn under the edit); typed past its
  19 bytes: its box is outlined in the held colour, as its caret is;
- a lower row of the property sheet (the dataref), its text deleted: the
  box empty but for the caret, then the typed text in it."""
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Boxes/Boxes.acf"
xdotool = e2e.xdotool

# Window pixels (y from the top, default screen settings, 1024 x 768): the
# hierarchy's name cell in its third row, the bottom bar's Name field and
# the property sheet's Dataref cell (its fifth row); each with the columns
# inside its edit box, from the click's x.
THIRD_ROW_NAME = (e2e.HIERARCHY_NAME_CELL[0], e2e.HIERARCHY_NAME_CELL[1] + 36)
THIRD_ROW_BOX = (-10, 150)
BAR_NAME = (190, 755)
BAR_NAME_BOX = (-60, 70)
SHEET_DATAREF = (160, 674)
SHEET_DATAREF_BOX = (-64, 70)


def with_three_knobs(aircraft):
    """An aircraft whose 2-D panel holds three rotary knobs, "knob",
    "dial" and "gauge", in that order, first in the panel."""
    knobs = b""
    for n, name in enumerate([b"knob", b"dial", b"gauge"]):
        knobs += (b"#Insts %d, parent=0, ins_type=796\r\ngen_rotary " % n + name +
                  b"\r\n  POS %d.000000 150.000000\r\n" % (200 + 60 * n) +
                  b"  DATAREF sim/test/knob\r\n  LIGHT_MODE MECHANICAL\r\n  LIGHT_RHEOSTAT 0\r\n\r\n")
    assert b"PANEL_2D_BEGIN\r\n" in aircraft
    return aircraft.replace(b"PANEL_2D_BEGIN\r\n", b"PANEL_2D_BEGIN\r\n" + knobs, 1)


def knob_names(data):
    section = data[data.index(b"PANEL_2D_BEGIN"):data.index(b"PANEL_2D_END")]
    return [l[len(b"gen_rotary "):] for l in section.split(b"\r\n") if l.startswith(b"gen_rotary ")]


def knob_datarefs(data):
    section = data[data.index(b"PANEL_2D_BEGIN"):data.index(b"PANEL_2D_END")]
    return [l.split()[1] for l in section.split(b"\r\n") if l.startswith(b"  DATAREF ")]


def box_pixels(img, at, box):
    """The pixels inside the edit box of the cell at `at` (a click on it):
    its columns box[0] to box[1] from there, the rows of its text."""
    return [[e2e.pixel_from_top(img, x, y) for y in range(at[1] - 5, at[1] + 6)]
            for x in range(at[0] + box[0], at[0] + box[1])]


def dark(p):
    return sum(p) < 300


def blue(p):
    return p[2] > p[0] + 60 and p[2] > 120


def light(p):
    return min(p) > 200


def held(p):
    return p[0] >= 200 and p[1] <= 60 and p[2] <= 60


def columns_with(columns, test):
    return sum(1 for column in columns if any(test(p) for p in column))


def click(p, wid, at, count=1):
    xdotool("mousemove", "--window", str(wid), *map(str, at))
    e2e.wait_frame(p)
    xdotool("click", "--window", str(wid), "--repeat", str(count), "--delay", "80", "1")
    e2e.wait_frame(p)
    e2e.wait_frame(p)


def deleted_then_typed(p, wid, root, at, box, typed, shot):
    """The edit's whole text deleted, the box looked at; then typed, seen
    drawn, the box looked at again: both screenshots' box pixels."""
    xdotool("key", "--window", str(wid), "Delete")
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    empty = box_pixels(root.keep_screenshot(wid, shot + "_empty.png"), at, box)
    xdotool("type", "--window", str(wid), "--delay", "40", typed)
    e2e.wait_until("%r in the cell" % typed, lambda: typed in e2e.drawn_texts(p))
    filled = box_pixels(root.keep_screenshot(wid, shot + "_typed.png"), at, box)
    return empty, filled


def check_drawn_alone(empty, filled, where):
    # Empty: the white box and the caret, no stored text, no blue.
    assert columns_with(empty, dark) <= 2, "%s: the stored text drawn under the edit" % where
    assert columns_with(empty, blue) == 0, "%s: the selection's blue in the edit box" % where
    assert columns_with(empty, light) >= len(empty) - 2, "%s: no edit box" % where
    # Typed: dark letters on white.
    assert columns_with(filled, dark) >= 10, "%s: the typed text not drawn dark" % where
    assert columns_with(filled, blue) == 0, "%s: the selection's blue in the edit box" % where


def test_every_edit_is_drawn_alone_in_its_box():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(REL, with_three_knobs(e2e.made_new_aircraft_text(BUILT_ROOT)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.settle(p, wid)
        e2e.open_panel_2d_editor(p, wid, root, "edit_boxes_bar.png")

        # The hierarchy's third row.
        e2e.double_click_to_edit(p, wid, THIRD_ROW_NAME)
        empty, filled = deleted_then_typed(p, wid, root, THIRD_ROW_NAME, THIRD_ROW_BOX, "Abcd", "edit_boxes_third_row")
        check_drawn_alone(empty, filled, "the hierarchy's third row")
        xdotool("key", "--window", str(wid), "Return")
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert knob_names(data) == [b"knob", b"dial", b"Abcd"], knob_names(data)

        # The bottom bar's Name field, of the knob renamed.
        e2e.hand_pause(p)
        click(p, wid, BAR_NAME)
        empty, filled = deleted_then_typed(p, wid, root, BAR_NAME, BAR_NAME_BOX, "Efgh", "edit_boxes_bar_name")
        check_drawn_alone(empty, filled, "the bottom bar's Name")
        # Past its 19 bytes: the box outlined in the held colour, not the
        # caret alone.
        xdotool("type", "--window", str(wid), "--delay", "20", "ijklmnopqrstuvwxyz")
        e2e.wait_until("the name full", lambda: "Efghijklmnopqrstuvw" in e2e.drawn_texts(p))
        e2e.wait_frame(p)
        img = root.keep_screenshot(wid, "edit_boxes_bar_name_full.png")
        # The box's border rows are in the held colour along its width (the
        # caret alone is a dozen points).
        held_points = sum(1 for x in range(BAR_NAME[0] + BAR_NAME_BOX[0], BAR_NAME[0] + BAR_NAME_BOX[1])
                          for y in range(BAR_NAME[1] - 10, BAR_NAME[1] + 11) if held(e2e.pixel_from_top(img, x, y)))
        assert held_points > 150, "the full field's box not outlined in the held colour (%d points)" % held_points
        xdotool("key", "--window", str(wid), "Return")
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert knob_names(data) == [b"knob", b"dial", b"Efghijklmnopqrstuvw"], knob_names(data)

        # A lower row of the property sheet: the dataref.
        e2e.hand_pause(p)
        click(p, wid, SHEET_DATAREF)
        empty, filled = deleted_then_typed(p, wid, root, SHEET_DATAREF, SHEET_DATAREF_BOX, "sim/abc", "edit_boxes_sheet_dataref")
        check_drawn_alone(empty, filled, "the property sheet's dataref")
        xdotool("key", "--window", str(wid), "Return")
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert knob_datarefs(data) == [b"sim/test/knob", b"sim/test/knob", b"sim/abc"], knob_datarefs(data)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_every_edit_is_drawn_alone_in_its_box])
