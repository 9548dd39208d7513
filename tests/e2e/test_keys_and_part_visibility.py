"""The Keys window (Special > Keys..., window 1528) and the Part Visibility
window (Expert > Part Visibility, window 912) on the test display.  A click
on the first binding's row and Control+F11 give that binding the key; the
bindings file written at the end holds it.  "HIDE ALL PARTS" ticks every box
of the part visibility window.  The screenshots are kept beside the build in
tests/screenshots/ for a person to look at."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
KEYS = "Output/preferences/Frambeck Keys.prf"

KEYS_WINDOW = 1528
PART_VISIBILITY = 912
QUESTION_WINDOW = 995
# Menu titles in the order of the bar, and the items' centres below it: the
# first item at 26, 12 points an item, 2 points a separator.
QUIT_ITEM_Y = 76
PART_VISIBILITY_ITEM_Y = 26 + 12 * 8 + 2 * 2       # the 9th item of Expert, after two separators
KEYS_ITEM_Y = 26 + 12 * 17 + 2 * 6                 # the 18th item of Special, after six separators


xdotool = e2e.xdotool


pixels = e2e.image_pixels


rgb = e2e.pixel_from_top


title_centres = e2e.title_centres


drag_pick = e2e.drag_pick


click = e2e.hand_click


trace_rows = e2e.trace_rows


def accent_pixels(img, x0, x1, y0, y1):
    """Pixels of the atlas's blue accent (check marks) in a box, y from the top."""
    n = 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            r, g, b = rgb(img, x, y)
            if b > 150 and b - r > 80 and g < 160:
                n += 1
    return n


def test_a_key_assigned_in_the_keys_window_is_saved_at_quit():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        bar = os.path.join(root.tmp, "bar.png")
        e2e.screenshot(wid, bar)
        titles = title_centres(pixels(bar))

        drag_pick(p, wid, (titles["Special"], 9), (titles["Special"], KEYS_ITEM_Y))
        lines = e2e.wait_window(p, KEYS_WINDOW)
        img = root.keep_screenshot(wid, "keys_window.png")
        h = img[1]
        rows = [r for r in trace_rows(p, "button") if r[0] == 78]
        assert len(rows) >= 1 and rows[0][1] == 689, (rows[:3], lines[:5])

        # The first row, then Control+F11 while it is selected.
        click(p, wid, 78, h - 1 - 689)
        e2e.wait_until("the first row to be selected",
                       lambda: any(r[2].startswith("Delete Selected") for r in trace_rows(p, "button")))
        xdotool("key", "--window", str(wid), "ctrl+F11")
        e2e.wait_until("the first row to read CTRL F11",
                       lambda: [r for r in trace_rows(p, "button") if r[0] == 78][0][2] == "-CTRL F11")
        root.keep_screenshot(wid, "keys_window_assigned.png")

        # Escape closes the window; File > Quit asks about the changed
        # aircraft (the click marked it); Don't Save ends the program.
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        drag_pick(p, wid, (titles["File"], 9), (titles["File"], QUIT_ITEM_Y))
        e2e.wait_window(p, QUESTION_WINDOW)
        answer_dont_save(p, wid)
        assert e2e.wait_exit(p) == 0
        text = root.read(KEYS).decode()
        lines = text.split("\r\n")
        assert lines[0] == "I" and lines[1] == "1005 version", lines[:3]
        assert lines[2].startswith("F11 CTRL "), lines[2]
    finally:
        root.cleanup()


answer_dont_save = e2e.answer_dont_save


def test_hide_all_parts_ticks_every_box():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        bar = os.path.join(root.tmp, "bar.png")
        e2e.screenshot(wid, bar)
        titles = title_centres(pixels(bar))
        drag_pick(p, wid, (titles["Expert"], 9), (titles["Expert"], PART_VISIBILITY_ITEM_Y))
        e2e.wait_window(p, PART_VISIBILITY)
        e2e.wait_until("the boxes to be drawn", lambda: len(trace_rows(p, "check")) == 95)
        before = pixels_of(wid, root)
        h = before[1]
        # The box of part 0 at (100, 690) and of part 94 at (960, 510): no marks yet.
        assert accent_pixels(before, 92, 108, h - 1 - 700, h - 1 - 686) == 0
        click(p, wid, 80, h - 1 - 25)

        def marked():
            after = pixels_of(wid, root)
            return after if (accent_pixels(after, 92, 108, h - 1 - 700, h - 1 - 686) > 10 and
                             accent_pixels(after, 952, 968, h - 1 - 520, h - 1 - 506) > 10) else None
        e2e.wait_until("every box to be ticked", marked, interval=0.2)
        root.keep_screenshot(wid, "part_visibility_hidden.png")
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        drag_pick(p, wid, (titles["File"], 9), (titles["File"], QUIT_ITEM_Y))
        e2e.wait_window(p, QUESTION_WINDOW)
        answer_dont_save(p, wid)
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


def pixels_of(wid, root):
    shot = os.path.join(root.tmp, "now.png")
    e2e.screenshot(wid, shot)
    return pixels(shot)


if __name__ == "__main__":
    e2e.run_tests([test_a_key_assigned_in_the_keys_window_is_saved_at_quit, test_hide_all_parts_ticks_every_box])
