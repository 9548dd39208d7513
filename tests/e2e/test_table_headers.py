"""The Key Frames table's header on the real window: a rotary knob's output
column is titled "Image Number", wider than its column.  The title stays on
the header's one line, cut around an ellipsis (it wrapped, and its second
line, "Number", hid under the header's bottom), and shows whole in the help
box while the mouse rests on it."""
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Headers/Headers.acf"
TITLE = "Image Number"
# Window pixels (y from the top, default screen settings, 1024 x 768): the
# Key Frames header's output column.
OUTPUT_TITLE = (858, 390)

xdotool = e2e.xdotool


def test_a_title_wider_than_its_column_stays_on_its_line_and_shows_whole_under_the_mouse():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(REL, e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.settle(p, wid)
        e2e.open_panel_2d_editor(p, wid, root, "table_headers_bar.png")
        # The knob becomes the edited instrument: its key frames' titles.
        xdotool("mousemove", "--window", str(wid), *map(str, e2e.HIERARCHY_NAME_CELL))
        e2e.wait_frame(p)
        xdotool("click", "--window", str(wid), "1")
        e2e.wait_until("the knob's key frames", lambda: "Wrap Bottom" in e2e.drawn_texts(p))
        drawn = e2e.drawn_texts(p)
        shortened = [d for d in drawn if d.startswith("Imag") and "..." in d]
        assert len(shortened) == 1, drawn
        # ("Image" is also a property's name, once.)
        assert "Number" not in drawn and drawn.count("Image") == 1, "the title wrapped: %r" % drawn
        assert TITLE not in drawn, "whole before the mouse rests on it: %r" % drawn
        root.keep_screenshot(wid, "table_headers_key_frames.png")

        # The mouse resting on the title: the help box shows it whole.
        xdotool("mousemove", "--window", str(wid), *map(str, OUTPUT_TITLE))
        e2e.wait_until("the whole title in the help box", lambda: TITLE in e2e.drawn_texts(p))
        root.keep_screenshot(wid, "table_headers_whole_title.png")
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_title_wider_than_its_column_stays_on_its_line_and_shows_whole_under_the_mouse])
