"""The retained widgets on the test display.  A small stand-in program
(widgets_probe) starts like the program and runs one event router over a
packer root holding a scroll controller over a tall padded panel, an open
section and a splitter.  The screenshot is kept beside the build as
tests/screenshots/widgets.png for a person to look at; the pixels where the
probe says it drew the thumb, the splitter bar and the section triangle must
show the colours of those pixels of the skin images themselves.  A click on
the triangle closes the section.  After the program's exit steps no
texture and no font slot is left."""
import os
import shutil
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "widgets_probe")
KEPT_SHOT = os.path.join(BUILD_DIR, "tests", "screenshots", "widgets.png")
SKIN = os.path.join(BUILT_ROOT, "Resources", "bitmaps", "interface")


pixels = e2e.image_pixels


rgb = e2e.pixel_from_bottom


def close_to(a, b, tolerance=6):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def shot_after_frames(p, wid, path):
    """A screenshot taken once two whole frames have run after this moment:
    the first takes what came before (input included), the second is then
    on screen."""
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    e2e.screenshot(wid, path)
    return pixels(path)


def checks(out):
    """The probe's "check" lines: name -> (x, y, image, ix, iy); and its other values."""
    found, values = {}, {}
    for line in out.decode().strip().splitlines():
        parts = line.split()
        if parts[0] == "check":
            found[parts[1]] = (int(parts[2]), int(parts[3]), parts[4], int(parts[5]), int(parts[6]))
        else:
            values[parts[0]] = parts[1:]
    return found, values


def test_layout_widgets_draw_their_skin_images_and_the_section_closes_on_a_click():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # Started like the program: it takes input once its first frame has
        # ended (the control trace exists).
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        open_shot = os.path.join(root.tmp, "widgets_open.png")
        opened = shot_after_frames(p, wid, open_shot)
        # The window's size is the screenshot's own.
        w, h, _ = opened
        # The section's triangle sits 5 points in from the left of the area
        # right of the scroll controller (230 + 16 wide), in the top band
        # (16 high) of the router's bounds, which end 30 points below the top.
        tri_x, tri_y = 246 + 5 + 6, h - 30 - 8
        os.makedirs(os.path.dirname(KEPT_SHOT), exist_ok=True)
        shutil.copy(open_shot, KEPT_SHOT)

        subprocess.run(["xdotool", "mousemove", "--window", str(wid), str(tri_x), str(h - 1 - tri_y)], check=True)
        e2e.wait_frame(p)
        subprocess.run(["xdotool", "click", "1"], check=True)
        closed_shot = os.path.join(root.tmp, "widgets_closed.png")
        closed = shot_after_frames(p, wid, closed_shot)
        e2e.send_close_request(wid)
        code, out, err = e2e.communicate(p)
        assert code == 0, (code, err[-400:])
        found, values = checks(out)
        assert values["open"] == ["0"], values
        assert set(found) == {"thumb", "splitter", "triangle"}, found

        for name, (x, y, image, ix, iy) in found.items():
            want = rgb(pixels(os.path.join(SKIN, image)), ix, iy)
            got = rgb(closed, x, y)
            assert close_to(got, want), (name, x, y, got, want)
        # Before the click the same place showed the open triangle (row 0).
        x, y, image, _, _ = found["triangle"]
        assert (x, y) == (tri_x, tri_y), found["triangle"]
        want = rgb(pixels(os.path.join(SKIN, image)), 6, 6)
        assert close_to(rgb(opened, x, y), want), (rgb(opened, x, y), want)
        # Scrolled to the top, the thumb ends at the bar's end button.
        t0, t1 = [int(v) for v in values["thumb"]]
        assert t1 == h - 30 - 16, (t0, t1, h)
        # Nothing the interface made outlives the program's exit steps.
        assert values["textures_left"] == ["0"] and values["font_slots_left"] == ["0"], values
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_layout_widgets_draw_their_skin_images_and_the_section_closes_on_a_click])
