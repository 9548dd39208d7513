"""The panel editor's property cells on the real window, the saved aircraft
read back as bytes.

Names: a long Thai name typed into the property sheet's Name cell, and a
Thai name pasted into the bottom bar's Name field, are kept in whole
characters within the 19 bytes a name holds; Ctrl+S writes exactly what the
cell showed, never part of a character.

Numbers: "2.5" typed into the bottom bar's Size cell is taken; "1e39" there
and "0x10" in its X cell are no numbers the panel text keeps, so the values
stay, the cells show them held back (red, and a note under the mouse), and
the saved aircraft holds the values as they were."""
import os
import sys

import frambeck_e2e as e2e
# Characters beyond ASCII typed as an input method delivers them, each on a
# key of its own.
from test_save_names import keys_typing_only_text, type_text

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Cells/Cells.acf"
# Window pixels (y from the top, default screen settings, 1024 x 768): the
# property sheet's Name cell (its first row), and the bottom bar's Name, X
# and Size cells.
SHEET_NAME = (160, 602)
BAR_NAME = (190, 755)
BAR_X = (312, 755)
BAR_SIZE = (475, 755)

xdotool = e2e.xdotool

ADULT = "\u0e1c\u0e39\u0e49\u0e43\u0e2b\u0e0d\u0e48"  # 21 bytes: four characters of 9, 3, 3 and 6
FAMILY = "\U0001F468\u200d\U0001F469\u200d\U0001F467"  # 18 bytes, one character


def knob_lines(data):
    """The knob's line and its property lines in the 2-D panel, as bytes."""
    section = data[data.index(b"PANEL_2D_BEGIN"):data.index(b"PANEL_2D_END")]
    lines = section.split(b"\r\n")
    starts = [i for i, l in enumerate(lines) if l.startswith(b"gen_rotary ")]
    assert len(starts) == 1, section[:400]
    out = [lines[starts[0]]]
    for l in lines[starts[0] + 1:]:
        if not l.startswith(b"  "):
            break
        out.append(l)
    return out


def knob_name(data):
    return knob_lines(data)[0][len(b"gen_rotary "):]


def knob_value(data, keyword):
    for l in knob_lines(data)[1:]:
        words = l.split()
        if words[0] == keyword:
            return words[1:]
    return None


def click(p, wid, at):
    xdotool("mousemove", "--window", str(wid), *map(str, at))
    e2e.wait_frame(p)
    xdotool("click", "--window", str(wid), "1")
    e2e.wait_frame(p)
    e2e.wait_frame(p)


def edit_cell(p, wid, at, typed):
    """A click on the cell (its text all selected), the text typed, Return."""
    e2e.hand_pause(p)
    click(p, wid, at)
    type_text(p, wid, typed, delay=30)
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_frame(p)
    e2e.wait_frame(p)


def paste_into(p, wid, root, at, text):
    with e2e.clipboard_holding(root, text):
        e2e.hand_pause(p)
        click(p, wid, at)
        xdotool("key", "--window", str(wid), "ctrl+v")
        e2e.wait_until("the pasted name in the cell",
                       lambda: any(d.startswith(text[:1]) for d in e2e.drawn_texts(p)))
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_frame(p)
        e2e.wait_frame(p)


def red_pixels(img, at):
    """Pixels of the held colour in the cell around at."""
    n = 0
    for x in range(at[0] - 20, at[0] + 20):
        for y in range(at[1] - 7, at[1] + 7):
            r, g, b = e2e.pixel_from_top(img, x, y)
            if r >= 200 and g <= 60 and b <= 60:
                n += 1
    return n


def test_names_keep_whole_characters_and_refused_numbers_keep_their_values():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        with keys_typing_only_text(ADULT):
            run_the_cells(root)
    finally:
        root.cleanup()


def run_the_cells(root):
    """The aircraft with its knob opened in the 2-D panel editor, each cell
    edited as a user does, the saves read back."""
    root.write(REL, e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
    e2e.settle(p, wid)
    e2e.open_panel_2d_editor(p, wid, root, "property_cells_bar.png")
    click(p, wid, e2e.HIERARCHY_NAME_CELL)  # the knob becomes the edited instrument
    e2e.wait_until("the knob's properties", lambda: "Wrap Bottom" in e2e.drawn_texts(p))

    # A long Thai name typed into the property sheet's Name cell.
    edit_cell(p, wid, SHEET_NAME, "gen_needle." + ADULT + ADULT)
    shown = [d for d in e2e.drawn_texts(p) if d.startswith("gen_needle.")]
    assert shown, e2e.drawn_texts(p)
    written = knob_name(e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR))
    assert len(written) <= 19, written
    assert written.decode("utf-8").startswith("gen_needle."), written  # whole characters only
    assert written == shown[0].encode(), (written, shown)

    # Names pasted into the bottom bar's Name field: what fits, whole.
    for pasted, kept in [(ADULT + ADULT, ADULT[:5]), ("XA" + FAMILY, "XA"),
                         ("\ud55cX " + "\ube44" * 5, "\ud55cX " + "\ube44" * 4)]:
        paste_into(p, wid, root, BAR_NAME, pasted)
        written = knob_name(e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR))
        assert written == kept.encode(), (written, kept.encode(), pasted.encode())

    # Numbers: one taken, two refused and held.
    edit_cell(p, wid, BAR_SIZE, "2.5")
    data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
    assert knob_value(data, b"SIZE") == [b"2.500000"], knob_lines(data)
    edit_cell(p, wid, BAR_X, "0x10")
    assert "16.0" not in e2e.drawn_texts(p) and "200.0" in e2e.drawn_texts(p), e2e.drawn_texts(p)
    img = root.keep_screenshot(wid, "property_cells_held_x.png")
    assert red_pixels(img, BAR_X) > 5, "the X cell shows its value held back"
    assert red_pixels(img, BAR_SIZE) == 0
    edit_cell(p, wid, BAR_SIZE, "1e39")
    assert "inf" not in e2e.drawn_texts(p) and "2.50" in e2e.drawn_texts(p), e2e.drawn_texts(p)
    # The mark moves with the edit: the Size cell's value is held back,
    # and its note shows while the mouse rests on it.
    xdotool("mousemove", "--window", str(wid), *map(str, BAR_SIZE))
    e2e.wait_until("the held value's note", lambda: any(
        d.startswith("What was typed is no number") for d in e2e.drawn_texts(p)))
    img = root.keep_screenshot(wid, "property_cells_held_size.png")
    assert red_pixels(img, BAR_SIZE) > 5, "the Size cell shows its value held back"
    assert red_pixels(img, BAR_X) == 0
    data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
    assert knob_value(data, b"SIZE") == [b"2.500000"], knob_lines(data)
    assert knob_value(data, b"POS") == [b"200.000000", b"150.000000"], knob_lines(data)
    e2e.end_without_saving(p, wid)


if __name__ == "__main__":
    e2e.run_tests([test_names_keep_whole_characters_and_refused_numbers_keep_their_values])
