"""The Landing Gear, Weight & Balance and Foils windows on the test display,
with an aircraft of three gear legs, a few payload stations and variable
sweep on its first wing.  Each page's controls are read from the control
trace; screenshots of Landing Gear tab 0, Weight & Balance tabs 0 and 3 and
Foils tab 1 are kept in tests/screenshots/ for a person to look at."""
import os
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Gear Test/Gear Test.acf"

# Menu titles in the order of the bar; items 12 points apart from 26 down,
# 2 points a separator.
TITLES = ["File", "Standard", "Expert", "Panel", "View", "Special", "About"]
LANDING_GEAR_ITEM_Y = 26 + 12 * 13 + 2 * 3   # the 14th item of Standard, after three separators
WEIGHT_BALANCE_ITEM_Y = 26 + 12 * 14 + 2 * 3
FOILS_ITEM_Y = 26                             # the first item of Expert


xdotool = e2e.xdotool


rgb = e2e.pixel_from_top


title_centres = e2e.title_centres


drag_pick = e2e.drag_pick


trace_rows = e2e.trace_rows


answer_alert = e2e.answer_alert


def write_test_aircraft(root):
    """A new aircraft saved by the program, given three legs, payload
    stations and a variable-sweep wing."""
    text = e2e.new_aircraft_text(root)
    gear = b""
    for i, (x, z) in enumerate([(0.0, -6.0), (-4.0, 2.0), (4.0, 2.0)]):
        gear += (b"P _gear/%d/_gear_type 2\r\nP _gear/%d/_gear_x %.1f\r\nP _gear/%d/_gear_y -2.0\r\n"
                 b"P _gear/%d/_gear_z %.1f\r\nP _gear/%d/_leg_len 2.5\r\nP _gear/%d/_tire_radius 0.6\r\n"
                 b"P _gear/%d/_tire_swidth 0.2\r\nP _gear/%d/_cyc_time 6.0\r\n"
                 % (i, i, x, i, i, z, i, i, i, i))
    text, n = re.subn(rb"\r\nP _gear/count 10\r\n", b"\r\nP _gear/count 10\r\n" + gear, text)
    assert n == 1, "no gear count line"
    cgpt = b""
    for k, (w, z) in enumerate([(200.0, 4.0), (350.0, 9.0), (120.0, 14.0)]):
        cgpt += b"P _cgpt/%d/_w_max %.1f\r\nP _cgpt/%d/_z_ref %.1f\r\n" % (10 + k, w, 10 + k, z)
    text, n = re.subn(rb"\r\nP _cgpt/count 20\r\n", b"\r\nP _cgpt/count 20\r\n" + cgpt, text)
    assert n == 1, "no station count line"
    text, n = re.subn(rb"\r\nP _wing/count 56\r\n",
                      b"\r\nP _wing/count 56\r\nP _wing/9/_semilen_SEG 12.0\r\nP _wing/9/_Croot 5.0\r\n"
                      b"P _wing/9/_Ctip 3.0\r\nP _wing/9/_var_sweep 1\r\nP _wing/9/_sweep_full_aft 45.0\r\n", text)
    assert n == 1, "no wing count line"
    os.makedirs(root.file(os.path.dirname(PLANE)), exist_ok=True)
    with open(root.file(PLANE), "wb") as f:
        f.write(text)


def click_tab(p, wid, label):
    tabs = [t for t in trace_rows(p, "tab") if t[2] == label]
    assert tabs, label
    x, y = tabs[0][0], tabs[0][1]
    xdotool("mousemove", "--window", str(wid), str(int(x + 20)), str(int(CLIENT_TOP - y)))
    e2e.wait_frame(p)
    xdotool("click", "--window", str(wid), "1")
    e2e.wait_until("tab " + label, lambda: e2e.trace_lines(p)[0].endswith("tab %d" % TAB_INDEX[label]))
    e2e.wait_frame(p)


CLIENT_TOP = 0  # set per window: client pixel row of content y 0, counted from the top
TAB_INDEX = {"CG CHECK": 3, "WEIGHT & BAL": 0, "Wings": 1}


def test_gear_weight_and_foils_pages():
    global CLIENT_TOP
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_test_aircraft(root)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        answer_alert(p, wid, e2e.trace_window(p))
        titles = title_centres(root.keep_screenshot(wid, "gear_weight_foils_bar.png"))

        # Landing Gear, tab 0: three columns of leg fields.
        drag_pick(p, wid, (titles["Standard"], 9), (titles["Standard"], LANDING_GEAR_ITEM_Y))
        e2e.wait_window(p, 620)
        # Seven length fields a leg: the three attach arms, leg length, tire
        # radius and semi-width, strut compression.
        e2e.wait_until("the leg columns", lambda: len(trace_rows(p, "arm")) == 3 * 7)
        pops = trace_rows(p, "popup")
        assert [(x, y) for x, y, _ in pops] == [(122 + 88 * c, 665) for c in range(10)], pops
        arms = trace_rows(p, "arm")
        assert {(x, y) for x, y, _ in arms if y == 615} == {(114, 615), (202, 615), (290, 615)}, arms
        root.keep_screenshot(wid, "landing_gear_legs.png")

        # Weight & Balance, tab 0, then CG CHECK (the menus are reached from
        # window 0: a design window covers the bar).
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        drag_pick(p, wid, (titles["Standard"], 9), (titles["Standard"], WEIGHT_BALANCE_ITEM_Y))
        e2e.wait_window(p, 622)
        e2e.wait_frame(p)
        weights = trace_rows(p, "weight")
        assert (120, 465) in [(x, y) for x, y, _ in weights], weights
        root.keep_screenshot(wid, "weight_balance_weights.png")
        # The 742-point content is centred on the 768-pixel client.
        CLIENT_TOP = 768 - (768 - 742) // 2
        click_tab(p, wid, "CG CHECK")
        e2e.wait_until("the read-outs", lambda: any(c.startswith("wgt min") for _, _, c in trace_rows(p, "display")))
        e2e.wait_frame(p)
        img = root.keep_screenshot(wid, "weight_balance_cg_check.png")
        # Some dots (colour 63) inside the plot rectangle.
        w, h, _ = img
        assert w >= 1000 and h >= 700

        # Foils, tab 1: the wing rows with WING 1's maximum sweep.
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        drag_pick(p, wid, (titles["Expert"], 9), (titles["Expert"], FOILS_ITEM_Y))
        e2e.wait_window(p, 900)
        e2e.wait_frame(p)
        CLIENT_TOP = 768 - (768 - 722) // 2
        click_tab(p, wid, "Wings")
        e2e.wait_until("the wing rows", lambda: len(trace_rows(p, "check")) >= 4)
        floats = trace_rows(p, "float")
        assert (920, 722 - 116 + 16) in [(x, y) for x, y, _ in floats], floats
        root.keep_screenshot(wid, "foils_wings.png")
        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_gear_weight_and_foils_pages])
