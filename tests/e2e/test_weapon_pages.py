"""The Default Weapons (908), Weapon Geo (909) and Texture Region Select
(911) windows on the test display, opened from the Expert menu of a
stand-in program (weapon_pages_probe) whose aircraft has a fuselage and a
pair of wings, a generated test bitmap as its first paint and a missile as
its edited weapon.  The controls are checked through the control trace, the
bitmap on the screenshot; the screenshots are kept beside the build in
tests/screenshots/ for a person to look at."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "weapon_pages_probe")

QUIT_ITEM_Y = 76
# Items of Expert: the first at 26, 12 points an item, 2 points a separator.
DEFAULT_WEAPONS_ITEM_Y = 26 + 12 * 5 + 2 * 1
WEAPON_GEO_ITEM_Y = 26 + 12 * 6 + 2 * 1
TEXTURE_REGION_ITEM_Y = 26 + 12 * 7 + 2 * 2
QUESTION_WINDOW = 995


xdotool = e2e.xdotool


pixels = e2e.image_pixels


rgb = e2e.pixel_from_top


title_centres = e2e.title_centres


drag_pick = e2e.drag_pick


click = e2e.hand_click


trace_rows = e2e.trace_rows


def open_from_expert(p, wid, titles, item_y, window):
    drag_pick(p, wid, (titles["Expert"], 9), (titles["Expert"], item_y))
    return e2e.wait_window(p, window)


def close_window(p, wid):
    xdotool("key", "--window", str(wid), "Escape")
    e2e.wait_window(p, 0)


def quit_without_saving(p, wid, titles):
    """File > Quit; the tab click changed the aircraft, so "Don't Save" on
    the question screen (300 x 166 content points centred on the client)."""
    drag_pick(p, wid, (titles["File"], 9), (titles["File"], QUIT_ITEM_Y))
    e2e.wait_window(p, QUESTION_WINDOW)
    w, h = 300, 166
    ox, oy = (1024 - w) // 2, (768 - h) // 2
    button = [r for r in trace_rows(p, "button") if "Don" in r[2]][0]
    click(p, wid, int(ox + button[0]), int(767 - (oy + button[1])), settle=False)
    assert e2e.wait_exit(p) == 0


def test_weapon_and_texture_windows_from_the_expert_menu():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        bar = os.path.join(root.tmp, "bar.png")
        e2e.screenshot(wid, bar)
        titles = title_centres(pixels(bar))

        # Default Weapons, tab "Weapons 1": twelve hard-points.
        open_from_expert(p, wid, titles, DEFAULT_WEAPONS_ITEM_Y, 908)
        e2e.wait_until("the twelve hard-point rows",
                       lambda: len([r for r in trace_rows(p, "check") if r[0] == 550]) == 12)
        internal = [r[1] for r in trace_rows(p, "check") if r[0] == 550]
        assert internal == [550 - 45 * k for k in range(12)], internal
        root.keep_screenshot(wid, "default_weapons.png")
        close_window(p, wid)

        # Weapon Geo with the missile: centre of gravity, missile rows, fins.
        open_from_expert(p, wid, titles, WEAPON_GEO_ITEM_Y, 909)
        e2e.wait_until("the fin columns",
                       lambda: len([r for r in trace_rows(p, "arm") if r[1] == 395]) == 4)
        arms = trace_rows(p, "arm")
        assert (610, 645) in [(r[0], r[1]) for r in arms], arms
        assert [r[0] for r in arms if r[1] == 395] == [390, 535, 680, 825]
        root.keep_screenshot(wid, "weapon_geo_missile.png")
        close_window(p, wid)

        # Texture Region Select, tab "Wings": the two right wings listed (the
        # left wings mirror them), the bitmap (512 x 256: the view is 675 x
        # 337 points) on screen.
        open_from_expert(p, wid, titles, TEXTURE_REGION_ITEM_Y, 911)
        tab = [r for r in trace_rows(p, "tab") if r[2] == "Wings"]
        assert tab, trace_rows(p, "tab")
        click(p, wid, int(tab[0][0]), int(767 - tab[0][1]))

        def wing_rows():
            return [(r[1], r[2]) for r in trace_rows(p, "radio") if r[0] == 130]
        try:
            e2e.wait_until("the wing list", lambda: wing_rows()[:2] == [(560, "RIGT WING 1"), (540, "RIGT WING 2")])
        except AssertionError:
            root.keep_screenshot(wid, "texture_region_failed.png")
            raise AssertionError("wing rows %r, tabs %r" % (wing_rows(), trace_rows(p, "tab")))
        img = root.keep_screenshot(wid, "texture_region_wings.png")
        # Inside the bitmap the checkerboard's green levels alternate; above
        # its top edge (y 357) no bitmap is drawn.
        greens = set()
        for x in range(340, 1000, 16):
            r, g, b = rgb(img, x, 767 - 200)
            greens.add(g > 130)
        assert greens == {True, False}, greens
        above = rgb(img, 660, 767 - 400)
        assert not (above[0] > 150 and above[2] > 150 and above[1] > 150), above
        close_window(p, wid)
        quit_without_saving(p, wid, titles)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_weapon_and_texture_windows_from_the_expert_menu])
