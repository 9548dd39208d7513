"""The VTOL Controls (902), Special Controls (903), Special Equipment (904)
and Artificial Stability (906) windows opened from the Expert menu on the
test display.  Each shows its controls in the control trace; 906 is shown
on each of its three tabs, its autopilot page also with the custom box
ticked by a click.  The screenshots are kept beside the build in
tests/screenshots/ for a person to look at."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]

QUESTION_WINDOW = 995
QUIT_ITEM_Y = 76
# Items of the Expert menu: the first at 26, 12 points an item.
EXPERT_ITEMS = {902: 38, 903: 50, 904: 62, 906: 74}
# Fields and boxes each window shows on a new aircraft (906 on its first tab).
CONTROLS = {902: (39,), 903: (40,), 904: (66,), 906: (30, 32)}


xdotool = e2e.xdotool


pixels = e2e.image_pixels


rgb = e2e.pixel_from_top


title_centres = e2e.title_centres


drag_pick = e2e.drag_pick


click = e2e.hand_click


def trace_rows(p, *kinds):
    """(kind, x, y, caption) of the trace lines of some control kinds."""
    rows = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] in kinds:
            rows.append((f[0], float(f[1]), float(f[2]), f[10] if len(f) > 10 else ""))
    return rows


def controls(p):
    return trace_rows(p, "float", "arm", "int", "check")


answer_dont_save = e2e.answer_dont_save


def test_each_expert_page_opens_from_the_menu():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        bar = os.path.join(root.tmp, "bar.png")
        e2e.screenshot(wid, bar)
        titles = title_centres(pixels(bar))
        for window, item_y in EXPERT_ITEMS.items():
            drag_pick(p, wid, (titles["Expert"], 9), (titles["Expert"], item_y))
            e2e.wait_window(p, window)
            e2e.wait_until("the controls of window %d" % window, lambda: len(controls(p)) in CONTROLS[window])
            root.keep_screenshot(wid, "expert_%d.png" % window)
            if window != 906:
                xdotool("key", "--window", str(wid), "Escape")
                e2e.wait_window(p, 0)

        # 906: content 1024 x 688 on the 1024 x 768 client, 40 points up.
        oy = (768 - 688) // 2
        tabs = {r[3]: r for r in trace_rows(p, "tab")}
        assert set(tabs) >= {"Art Stab", "Autopilot", "Governor"}, tabs
        for page, label in ((1, "Autopilot"), (2, "Governor")):
            t = tabs[label]
            click(p, wid, int(t[1]), 767 - int(oy + t[2]))
            e2e.wait_until("tab %d" % page, lambda: e2e.trace_lines(p)[:1] == ["window 906 tab %d" % page])
            e2e.wait_until("only the custom box", lambda: len(controls(p)) == 1)
            root.keep_screenshot(wid, "expert_906_%d.png" % page)
        # The governor's custom box, then its three gains.
        click(p, wid, 40, 767 - (oy + 618))
        e2e.wait_until("the governor gains", lambda: len(controls(p)) == 4)
        root.keep_screenshot(wid, "expert_906_2_custom.png")
        t = tabs["Autopilot"]
        click(p, wid, int(t[1]), 767 - int(oy + t[2]))
        e2e.wait_until("tab 1", lambda: e2e.trace_lines(p)[:1] == ["window 906 tab 1"])
        click(p, wid, 40, 767 - (oy + 618))
        e2e.wait_until("the autopilot constants", lambda: len(controls(p)) == 19)
        root.keep_screenshot(wid, "expert_906_1_custom.png")

        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        drag_pick(p, wid, (titles["File"], 9), (titles["File"], QUIT_ITEM_Y))
        e2e.wait_window(p, QUESTION_WINDOW)
        answer_dont_save(p, wid)
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_each_expert_page_opens_from_the_menu])
