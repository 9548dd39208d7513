"""The main 3-D view in window 0 on the test display: its status bar and
background-image buttons from the control trace, the view's rectangle,
screenshots of the normal, wire-frame and night views (kept in
tests/screenshots/ for a person to look at), the paint outlines written by
"Create Paint Outlines" and the object written by "Export Aircraft as OBJ"."""
import os
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/View Test/View Test.acf"

# Menu items 12 points apart from 26 down, 2 points a separator.
WIRE_FRAME_Y = 26 + 12 * 24 + 2 * 6
NIGHT_Y = WIRE_FRAME_Y + 12
PAINT_OUTLINES_Y = 26 + 12 * 12 + 2 * 3
EXPORT_OBJ_Y = 26 + 12 * 15 + 2 * 5

xdotool = e2e.xdotool
rgb = e2e.pixel_from_top
trace_rows = e2e.trace_rows


def pick(p, wid, titles, title, item_y):
    e2e.drag_pick(p, wid, (titles[title], 9), (titles[title], item_y))
    e2e.wait_frame(p)


def keep(root, wid, name):
    return root.keep_screenshot(wid, name)


def answer_alerts(p, wid):
    e2e.settle(p, wid)


def write_test_aircraft(root):
    """A new aircraft saved by the program, given a wing pair with an
    aileron, a landing and a navigation light."""
    p, wid = e2e.launch(root)
    answer_alerts(p, wid)
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")
    path = root.file("Untitled.acf")
    e2e.wait_until("Untitled.acf to be written", lambda: os.path.exists(path))
    answer_alerts(p, wid)
    assert e2e.close(p, wid) == 0
    text = root.read("Untitled.acf")
    wing = (b"P _wing/9/_semilen_SEG 16.0\r\nP _wing/9/_Croot 6.0\r\nP _wing/9/_Ctip 3.0\r\n"
            b"P _wing/9/_els 4\r\nP _wing/9/_ailn1/3 1\r\n")
    text, n = re.subn(rb"\r\nP _wing/count 56\r\n", b"\r\nP _wing/count 56\r\n" + wing, text)
    assert n == 1, "no wing count line"
    os.makedirs(root.file(os.path.dirname(PLANE)), exist_ok=True)
    with open(root.file(PLANE), "wb") as f:
        f.write(text)


def view_box(img, x0, y0, x1, y1):
    """How many pixels of the box (from the top) differ from its corner."""
    corner = rgb(img, x0, y0)
    return sum(1 for y in range(y0, y1, 4) for x in range(x0, x1, 4) if rgb(img, x, y) != corner)


def test_main_view_in_window_0():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_test_aircraft(root)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        answer_alerts(p, wid)
        lines = e2e.wait_window(p, 0)

        buttons = [(x, y, c) for x, y, c in trace_rows(p, "button")]
        captions = {c.split(" ")[0] if c else c: (x, y) for x, y, c in buttons}
        found = {(x, y): c for x, y, c in buttons}
        for pos, caption in (((77, 15), "BACKGROUND BITMAP"), ((167, 15), "CLEAR"), ((230, 15), "LOCK ZOOM")):
            assert pos in found and found[pos].startswith(caption), (pos, caption, buttons, captions)
        labels = trace_rows(p, "label")
        status = [c for x, y, c in labels if (x, y) == (792, 11)]
        assert status and re.fullmatch(r"ground attitude: -?\d+\.\d\d deg, -?\d+\.\d\d ft\.", status[0]), labels
        assert [c for x, y, c in labels if (x, y) == (282, 11)] == [PLANE], labels

        img = keep(root, wid, "main_view_normal.png")
        w, h, _ = img
        titles = e2e.title_centres(img)
        # The view's background fills (10, 30) .. (W - 10, H - 30): its
        # corners inside share the view's colour.
        inside = [rgb(img, 14, h - 34), rgb(img, w - 14, h - 34), rgb(img, 14, 34), rgb(img, w - 14, 34)]
        assert len(set(inside)) == 1, inside

        # The new aircraft's wing crosses the view's middle row.
        row = h // 2
        wing = [x for x in range(20, w - 20) if sum(rgb(img, x, row)) < 300]
        assert len(wing) > w // 2, len(wing)

        pick(p, wid, titles, "View", WIRE_FRAME_Y)
        wire = keep(root, wid, "main_view_wire_frame.png")
        # Lines only: most of the wing's row shows the view's colour between
        # the lines, and the centre of gravity is a black capsule.
        lines = [x for x in range(20, w - 20) if sum(rgb(wire, x, row)) < 300]
        assert 0 < len(lines) < len(wing), (len(lines), len(wing))
        assert rgb(wire, w // 2, row) == (0, 0, 0), rgb(wire, w // 2, row)
        pick(p, wid, titles, "View", WIRE_FRAME_Y)
        pick(p, wid, titles, "View", NIGHT_Y)
        night = keep(root, wid, "main_view_night.png")
        # The same faces, lit by 0.4 of the light.
        day_sum = sum(sum(rgb(img, x, row)) for x in wing)
        night_sum = sum(sum(rgb(night, x, row)) for x in wing)
        assert night_sum < day_sum, (night_sum, day_sum)
        pick(p, wid, titles, "View", NIGHT_Y)

        # "Export Aircraft as OBJ": once its alert is answered, the next
        # frame writes "aircraft.obj" in the root folder.
        pick(p, wid, titles, "Special", EXPORT_OBJ_Y)
        answer_alerts(p, wid)
        e2e.wait_until("aircraft.obj", lambda: os.path.exists(root.file("aircraft.obj")))
        obj = root.read("aircraft.obj")
        assert obj.startswith(b"A\n800\nOBJ\n\nTEXTURE "), obj[:80]
        assert b"_paint.png\n" in obj.split(b"\n\n", 2)[1] + b"\n", obj[:120]

        # Paint outlines without paint files: both sheets at their default
        # sizes, only red and the four greys.
        # The alert that explains the outlines comes first.
        pick(p, wid, titles, "Special", PAINT_OUTLINES_Y)
        answer_alerts(p, wid)
        base = root.file(PLANE[:-4])
        e2e.wait_until("the paint outlines", lambda: os.path.exists(base + "_paint2.png"))
        for name, size in (("_paint.png", (1024, 1024)), ("_paint2.png", (1024, 256))):
            pw, ph, raw = e2e.image_pixels(base + name)
            assert (pw, ph) == size, (name, pw, ph)
            colours = {raw[i:i + 3] for i in range(0, len(raw), 3)}
            allowed = {b"\xff\x00\x00", b"\x00\x00\x00", b"\x32\x32\x32", b"\xc8\xc8\xc8", b"\xff\xff\xff"}
            assert colours <= allowed, (name, colours - allowed)

        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_main_view_in_window_0])
