"""The panel editor's hierarchy name cell, typed in on the real window as a
user does, the aircraft saved with Ctrl+S and its 2-D panel read back as
bytes:
- Thai typed past the cell's 19 bytes keeps the syllables that fit whole,
  and nothing typed after the one that did not fit is glued on;
- a paste cut at the limit in front of an accent leaves the caret after the
  joined character, so Backspace takes it whole (no accent moves onto
  another letter);
- a pasted line break is left out of the one-line name, and a letter typed
  after the paste lands at its end;
- Rename, Return, Down, Down sent while the program stands stopped (one
  frame) renames the knob and then moves it down 2 points.
"""
import os
import re
import sys

import frambeck_e2e as e2e
from test_save_names import keys_typing_only_text

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Cells/Cells.acf"

xdotool = e2e.xdotool

THAI = "\u0e1c\u0e39\u0e49\u0e43\u0e2b\u0e0d\u0e48\u0e1b\u0e35\u0e48\u0e1f\u0e37\u0e49\u0e19"  # ผู้ใหญ่ปี่ฟื้น
THAI_KEPT = "\u0e1c\u0e39\u0e49\u0e43\u0e2b"  # ผู้ให: the syllable whose tone did not fit goes whole
ACUTE = "\u0301"


def knob_section(data):
    section = data[data.index(b"PANEL_2D_BEGIN"):data.index(b"PANEL_2D_END")]
    start = section.index(b"gen_rotary ")
    return section[start:section.index(b"\r\n\r\n", start)]


def knob_pos(data):
    m = re.search(rb"\r\n  POS ([-0-9.]+) ([-0-9.]+)\r\n", knob_section(data))
    assert m, knob_section(data)
    return float(m.group(1)), float(m.group(2))


def paste(p, wid, root, text, shown):
    with e2e.clipboard_holding(root, text):
        xdotool("key", "--window", str(wid), "ctrl+v")
        e2e.wait_until("the paste in the cell", lambda: any(line.startswith(shown) for line in e2e.drawn_texts(p)))


def test_the_hierarchy_name_cell_keeps_what_the_user_typed():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(REL, e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
        with keys_typing_only_text(THAI):
            typed_in_the_cell(root)
    finally:
        root.cleanup()


def typed_in_the_cell(root):
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
    e2e.settle(p, wid)
    e2e.open_panel_2d_editor(p, wid, root, "cells_bar.png")

    # Thai typed past the limit, a key at a time as a user types.
    e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
    xdotool("type", "--window", str(wid), "--delay", "40", THAI)
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")
    data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
    assert e2e.rotary_knob_name(data) == THAI_KEPT.encode(), (e2e.rotary_knob_name(data), THAI_KEPT.encode())

    # A name that begins with an accent; then, caret at the start, a
    # paste longer than the room: the last letter kept joins the accent,
    # the caret stands after the two, and Backspace takes both.
    e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
    paste(p, wid, root, ACUTE, ACUTE)
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_frame(p)
    e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
    xdotool("key", "--window", str(wid), "Home")
    letters = "ABCDEFGHIJKLMNOPQRSTU"
    paste(p, wid, root, letters, letters[:17] + ACUTE)
    xdotool("key", "--window", str(wid), "BackSpace")
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")
    data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
    assert e2e.rotary_knob_name(data) == letters[:16].encode(), e2e.rotary_knob_name(data)

    # A pasted line break is left out; a letter typed after the paste
    # goes at its end.
    e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
    paste(p, wid, root, "Ab\r\ncd", "Ab")
    xdotool("type", "--window", str(wid), "X")
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")
    data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
    assert e2e.rotary_knob_name(data) == b"AbcdX", e2e.rotary_knob_name(data)
    assert knob_pos(data) == (200.0, 150.0), knob_pos(data)

    # Rename, Return, Down, Down in one frame: the name is written and
    # then the knob moves 2 points down.
    e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
    with e2e.stopped(p):
        xdotool("type", "--window", str(wid), "Dial")
        xdotool("key", "--window", str(wid), "Return", "Down", "Down")
    e2e.wait_until("the new name shown", lambda: "Dial" in e2e.drawn_texts(p))
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
    assert e2e.rotary_knob_name(data) == b"Dial", e2e.rotary_knob_name(data)
    assert knob_pos(data) == (200.0, 148.0), knob_pos(data)

    # Return then Escape in one frame: the edit ends and Escape closes
    # the panel editor.
    e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
    with e2e.stopped(p):
        xdotool("type", "--window", str(wid), "Knob")
        xdotool("key", "--window", str(wid), "Return", "Escape")
    e2e.wait_until("the panel editor closed", lambda: e2e.trace_window(p) != 602)
    e2e.end_without_saving(p, wid)


if __name__ == "__main__":
    e2e.run_tests([test_the_hierarchy_name_cell_keeps_what_the_user_typed])
