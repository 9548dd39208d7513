"""The Systems window (Standard > Systems, window 606) on the test display,
with an aircraft of 8 engines opened at start-up.  Each of the tabs
"General 2", "Warnings", "Bus 1", "Bus 2", "Limits 1" and "Sliders" is
chosen by a click on its tab; the control trace then shows the page's
controls, all of them on the 1024 x 768 canvas, and a screenshot of each is
kept beside the build in tests/screenshots/systems_*.png for a person to
look at."""
import os
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")
PLANE = "Aircraft/Eight/Eight.acf"

SYSTEMS = 606
QUESTION_WINDOW = 995
TITLES = e2e.MENU_TITLES
QUIT_ITEM_Y = 76
SYSTEMS_ITEM_Y = 26 + 12 * 3   # the 4th entry of Standard

# Tab value, screenshot name, and a control the page draws first (kind, x, y).
PAGES = [
    (1, "general2", ("check", 200, 600)),
    (2, "warnings", ("check", 30, 653)),
    (4, "bus1", ("float", 190, 675)),
    (5, "bus2", ("check", 146, 682)),
    (6, "limits1", ("float", 370, 660)),
    (9, "sliders", ("float", 75, 665)),
]


xdotool = e2e.xdotool


rgb = e2e.pixel_from_top


title_centres = e2e.title_centres


drag_pick = e2e.drag_pick


click = e2e.hand_click


def rows(p):
    """(kind, x, y, width, digits, lo, caption) of the last trace's controls."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if len(f) < 10:
            continue
        out.append((f[0], float(f[1]), float(f[2]), float(f[3]), int(f[5]), float(f[7]),
                    f[10] if len(f) > 10 else ""))
    return out


answer_dont_save = e2e.answer_dont_save


def eight_engine_aircraft(root):
    """A text aircraft file that sets only the counts the pages read."""
    path = root.file(PLANE)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ["I", "1004 version", "ACF", "", "PROPERTIES_BEGIN", "P acf/_num_engn 8", "P acf/_num_prop 8", "P acf/_num_buses 6",
             "P acf/_num_generators 5", "P acf/_num_batteries 2", "P acf/_tailnum N8ENG",
             "P acf/_Vne_kts 200", "P acf/_m_empty 2000", "P acf/_m_max 3000", "P acf/_throt_max_fwd_nrm 1", "PROPERTIES_END",
             "PANEL_2D_BEGIN", "PANEL_2D_END", "PANEL_3D_BEGIN", "PANEL_3D_END"]
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode())


def test_systems_pages_stand_on_the_canvas():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        eight_engine_aircraft(root)
        p, wid = e2e.launch(root, args=["--pref:_acf_path_rel=" + PLANE])
        e2e.settle(p, wid)  # answers the design checks' notes on the sparse aircraft
        bar = os.path.join(root.tmp, "bar.png")
        e2e.screenshot(wid, bar)
        img = e2e.image_pixels(bar)
        titles = title_centres(img)
        h = img[1]
        drag_pick(p, wid, (titles["Standard"], 9), (titles["Standard"], SYSTEMS_ITEM_Y))
        e2e.wait_window(p, SYSTEMS)

        for value, name, first in PAGES:
            tab = [r for r in rows(p) if r[0] == "tab" and r[5] == value]
            assert tab, rows(p)[:12]
            click(p, wid, int(tab[0][1]), h - 1 - int(tab[0][2]))

            def drawn():
                rs = [r for r in rows(p) if r[0] not in ("tab", "label")]
                return rs if rs and rs[0][:3] == first else None
            page = e2e.wait_until("page %s" % name, drawn)
            for kind, x, y, width, digits, lo, caption in page:
                # A path box is width wide; a number field has 10 points a digit.
                right = x + (width if kind == "path" else 10.0 * digits if kind in ("float", "int") else 8)
                assert 0 <= x and right <= 1024 and 0 <= y <= 768, (name, kind, x, y, caption)
            if name == "bus2":
                amps = [r for r in page if r[0] == "float" and r[6] == "|amp"]
                # 151..167, 198..202, 205, 8 fuel pumps, 8 starters, 525..527.
                assert len(amps) == 17 + 5 + 1 + 16 + 3, len(amps)
                assert (amps[-1][1], amps[-1][2]) == (940, 555), amps[-3:]
            if name == "warnings":
                assert len([r for r in page if r[0] == "path"]) == 52
            e2e.wait_frame(p)
            shot = os.path.join(root.tmp, "systems_%s.png" % name)
            e2e.screenshot(wid, shot)
            os.makedirs(KEPT_SHOTS, exist_ok=True)
            shutil.copy(shot, os.path.join(KEPT_SHOTS, "systems_%s.png" % name))

        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        drag_pick(p, wid, (titles["File"], 9), (titles["File"], QUIT_ITEM_Y))
        e2e.wait_window(p, QUESTION_WINDOW)
        answer_dont_save(p, wid)
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_systems_pages_stand_on_the_canvas])
