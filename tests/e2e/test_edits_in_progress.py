"""An edit in progress is never lost, on the real window, files read back
as bytes:
- "Abc" typed into the panel editor's hierarchy name cell without Return,
  then Ctrl+S, typed slowly and in one frame (the program stands stopped,
  SIGSTOP, while the keys are sent): the file holds the name "Abc"; then
  another name typed, the window's close button and Save on its question:
  the file holds that name;
- a name typed into a text field (the Viewpoint window's author), then
  Ctrl+S in the same frame: the file holds it;
- digits typed into the author field around a new size of the window, in
  one frame and slowly: the field keeps the focus through it, and every
  digit reaches it in order."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Edits/Plane.acf"
PANEL_2D = 602
VIEWPOINT = 600
# Standard is the second title of the bar, Viewpoint its first item; near
# the right end of the Viewpoint window's author field a click puts the
# caret after its text.
STANDARD_TITLE = (75, 9)
VIEWPOINT_ITEM = (75, 26)
AUTHOR = (990, 78)

xdotool = e2e.xdotool


def type_name(p, wid, name):
    """The name typed into the cell, seen there; no Return."""
    xdotool("key", "--window", str(wid), *name)
    e2e.wait_until("%r in the cell" % name, lambda: name in e2e.drawn_texts(p))


def start_in_panel_editor(root):
    root.write(PLANE, e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
    e2e.settle(p, wid)
    e2e.open_panel_2d_editor(p, wid, root, "edits_in_progress_bar.png")
    return p, wid


def test_a_name_typed_in_the_hierarchy_without_return_is_saved():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_in_panel_editor(root)
        path = root.file(PLANE)
        # Typed slowly: the name stands in the cell, then Ctrl+S.
        e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
        type_name(p, wid, "Abc")
        data = e2e.ctrl_s_saved(p, wid, root, PLANE, PANEL_2D)
        assert e2e.rotary_knob_name(data) == b"Abc", e2e.rotary_knob_name(data)
        # In one frame: the name's keys and Ctrl+S together.
        e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
        before = os.stat(path).st_mtime_ns
        with e2e.stopped(p):
            xdotool("key", "--window", str(wid), "D", "e", "f", "ctrl+s")
        data = e2e.wait_rewritten(p, wid, root, PLANE, before, PANEL_2D)
        assert e2e.rotary_knob_name(data) == b"Def", e2e.rotary_knob_name(data)
        # The close button, and Save on its question.
        e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
        type_name(p, wid, "Ghi")
        before = os.stat(path).st_mtime_ns
        e2e.send_close_request(wid)
        e2e.wait_question(p, "Save changes to %s first?" % PLANE)
        e2e.click_question_button(p, wid, "Save")

        # The design check's alert after the save is answered once.
        answered = []

        def ended():
            if p.poll() is not None:
                return True
            if not answered and e2e.trace_window(p) == e2e.ALERT_WINDOW:
                xdotool("key", "--window", str(wid), "Return")
                answered.append(True)
            return False
        e2e.wait_until("the program to save and end", ended)
        assert p.returncode == 0, p.returncode
        assert os.stat(path).st_mtime_ns != before, "the close button's Save wrote nothing"
        assert e2e.rotary_knob_name(root.read(PLANE)) == b"Ghi", e2e.rotary_knob_name(root.read(PLANE))
    finally:
        root.cleanup()


def start_in_viewpoint(root):
    root.write(PLANE, e2e.with_author(e2e.made_new_aircraft_text(BUILT_ROOT), b"Ann"))
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
    e2e.settle(p, wid)
    e2e.drag_pick(p, wid, STANDARD_TITLE, VIEWPOINT_ITEM)
    e2e.wait_window(p, VIEWPOINT)
    e2e.wait_frame(p)
    e2e.hand_click(p, wid, *AUTHOR)
    return p, wid


def test_a_name_typed_in_a_text_field_then_ctrl_s_in_one_frame_is_saved():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_in_viewpoint(root)
        path = root.file(PLANE)
        before = os.stat(path).st_mtime_ns
        with e2e.stopped(p):
            xdotool("key", "--window", str(wid), "X", "y", "z", "ctrl+s")
        data = e2e.wait_rewritten(p, wid, root, PLANE, before, VIEWPOINT)
        assert e2e.saved_author(data) == b"AnnXyz", e2e.saved_author(data)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def resize(wid, size):
    xdotool("windowsize", str(wid), str(size[0]), str(size[1]))


def test_keys_typed_around_a_new_window_size_reach_the_field_in_order():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_in_viewpoint(root)
        first = e2e.window_size(wid)
        other = (first[0] - 40, first[1] - 30)
        # In one frame: digits, the new size, digits.
        with e2e.stopped(p):
            xdotool("key", "--window", str(wid), "1", "2")
            resize(wid, other)
            xdotool("key", "--window", str(wid), "3", "4")
        e2e.wait_until("the new size", lambda: e2e.window_size(wid) == other)
        e2e.wait_frame(p)
        # Slowly: each step taken by a frame of its own.
        xdotool("key", "--window", str(wid), "5")
        e2e.wait_frame(p)
        resize(wid, first)
        e2e.wait_until("the first size again", lambda: e2e.window_size(wid) == first)
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "6")
        e2e.wait_frame(p)
        data = e2e.ctrl_s_saved(p, wid, root, PLANE, VIEWPOINT)
        assert e2e.saved_author(data) == b"Ann123456", e2e.saved_author(data)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_name_typed_in_the_hierarchy_without_return_is_saved,
                   test_a_name_typed_in_a_text_field_then_ctrl_s_in_one_frame_is_saved,
                   test_keys_typed_around_a_new_window_size_reach_the_field_in_order])
