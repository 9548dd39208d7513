"""Window 0 on the test display: the show/hide tree at the preview's left
edge (only "Visualization" at start, its triangle opens the groups), and
"Export Parts as Old OBJs" writing the aircraft's parts as version-700
objects into "<name>_folder" with the confirmation after it."""
import os
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Demo.acf"

# Menu items 12 points apart from 26 down, 2 points a separator.
EXPORT_OLD_Y = 26 + 12 * 16 + 2 * 5

rgb = e2e.pixel_from_top


def inked(img, x0, y0, x1, y1):
    """How many pixels of the box (from the top) differ from the pixel at
    its right end, which is the view's background."""
    back = rgb(img, x1 + 30, (y0 + y1) // 2)
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if rgb(img, x, y) != back)


def test_tree_and_old_objects():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # A new aircraft saved under the name Demo.acf.
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        e2e.xdotool("mousemove", "--window", str(wid), "500", "300")
        e2e.xdotool("key", "--window", str(wid), "ctrl+s")
        e2e.wait_until("Untitled.acf", lambda: os.path.exists(root.file("Untitled.acf")))
        e2e.settle(p, wid)
        assert e2e.close(p, wid) == 0
        # With a fuselage of three stations of 18 points.
        text = root.read("Untitled.acf")
        text, n = re.subn(rb"\r\nP _part/85/_part_specs_eq 0\r\n",
                          b"\r\nP _part/56/_part_specs_eq 1\r\nP _part/56/_s_dim 3\r\nP _part/56/_r_dim 18\r\n"
                          b"P _part/85/_part_specs_eq 0\r\n", text)
        assert n == 1, "no fuselage line"
        with open(root.file(PLANE), "wb") as f:
            f.write(text)

        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        e2e.settle(p, wid)
        # The tree's rows hang from 10 points below the view's top (30 from
        # the window's top): the root row spans 40 .. 58, its eye x 20 .. 40
        # and its label after it.
        img = root.keep_screenshot(wid, "preview_tree_closed.png")
        assert inked(img, 42, 42, 140, 57) > 20, "no root label"
        assert inked(img, 42, 60, 140, 130) == 0, "rows under a closed root"
        # The triangle before the label opens the root: three group rows.
        e2e.hand_click(p, wid, 45, 49)
        e2e.wait_frame(p)
        img = root.keep_screenshot(wid, "preview_tree_open.png")
        for row in range(1, 4):
            top = 40 + 18 * row
            assert inked(img, 52, top + 2, 140, top + 16) > 10, "group row %d" % row

        titles = e2e.title_centres(img)
        e2e.drag_pick(p, wid, (titles["Special"], 9), (titles["Special"], EXPORT_OLD_Y))
        e2e.wait_window(p, e2e.ALERT_WINDOW)
        e2e.answer_alert(p, wid, e2e.ALERT_WINDOW)
        # Every alert is logged as well as shown.
        log = root.read("Log.txt")
        assert b"| OK I just generated many files called 'aircraft_partname_.obj'" in log, log[-800:]
        assert os.path.exists(root.file("Demo_folder/Demo_FUSELAGE.obj")), os.listdir(root.file("Demo_folder"))
        with open(root.file("Demo_folder/Demo_FUSELAGE.obj"), "rb") as f:
            text = f.read()
        head = (b"A\r\n700\t// file version, leave this alone.\r\n"
                b"OBJ\t// indicate this is an object file. leave this alone.\r\n\r\n"
                b"Demo_paint   // texture. this texture is used for the entire object.\r\n\r\n")
        assert text.startswith(head + b"tri_strip\t36 // verts following are a tristrip for FUSELAGE station 0\r\n"), \
            text[:300]
        assert b"\r\ntri_strip\t36 // verts following are a tristrip for FUSELAGE station 1\r\n" in text, text[:400]
        assert text.endswith(b"\r\n\r\nend\r\n\r\n"), text[-40:]
        names = os.listdir(root.file("Demo_folder"))
        assert not [n for n in names if "PROPELLER" in n], names
        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_tree_and_old_objects])
