"""Looking at a page changes nothing, in feet and pounds as in metres and
kilograms.  An aircraft holds values its controls cannot show: a gear type,
a cockpit type, an airspeed unit, a control surface type, a flap type, a
slat type and a speed brake type past their lists, hydraulic A/B values of
4 and -1, tire radii of 0 and a semi-width of 150 ft (outside the 0.01 to
99.99 of their fields) and a leg length off its field's decimals.  Saved
once as it opened, then shown on every page that holds such a control
(Viewpoint, Landing Gear's three tabs, Systems' hydraulics, Control
Geometry's controls, trim and speed brakes), first in feet, then, after
the Viewpoint's metric box, in metres, and saved again: the file is the
same byte for byte, and the close asks nothing.  The gear type, the
cockpit type and the A/B boxes are drawn in the held colour.

(The pumps' pressures, shown once a pump feeds a system, are within the
range their fields keep.)  A value outside a range the page keeps (a deflection at max weight below
the one at empty weight) is pulled in alike whichever unit the page shows:
the file saved after showing it in feet is the file saved after showing
it in metres."""
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Looks/Odd.acf"
# Content sizes of the windows shown, centred on the 1024 x 768 client.
SIZES = {0: (1024, 768), 600: (1024, 768), 606: (1024, 768), 618: (1020, 768), 620: (1020, 764)}
TEXTS = {"FRAMBECK_CONTROL_TRACE_TEXTS": "1"}

# Items of the Standard menu (12 points apart from y 26, separators 2).
VIEWPOINT_ITEM_Y = 26
SYSTEMS_ITEM_Y = 26 + 12 * 3
CONTROL_GEOMETRY_ITEM_Y = 26 + 12 * 12 + 2 * 3
LANDING_GEAR_ITEM_Y = 26 + 12 * 13 + 2 * 3
METRIC_BOX = (900, 635)

# Pages shown: (menu item y, window, tabs).
PAGES = [(VIEWPOINT_ITEM_Y, 600, [0]),
         (LANDING_GEAR_ITEM_Y, 620, [0, 1, 2]),
         (SYSTEMS_ITEM_Y, 606, [1]),
         (CONTROL_GEOMETRY_ITEM_Y, 618, [0, 2, 3])]

xdotool = e2e.xdotool


def with_properties(text, values):
    for key, value in values.items():
        text, n = re.subn(rb"\r\nP " + re.escape(key) + rb" [^\r]*\r\n", b"\r\nP " + key + b" " + value + b"\r\n",
                          text)
        assert n == 1, key
    return text


# A new aircraft fails the design checks (a Vne and an empty weight of 0),
# and a save that fails them keeps the changed mark: these pass them.
SOUND = {b"acf/_Vne_kts": b"200.0", b"acf/_m_empty": b"1000.0", b"acf/_m_max": b"2000.0"}


def saved_value(data, key):
    found = re.search(rb"\r\nP " + re.escape(key) + rb" ([^\r]*)\r\n", data)
    assert found, key
    return found.group(1)


ODD = {
    **SOUND,
    b"_gear/0/_gear_type": b"12",
    b"_gear/2/_tire_swidth": b"150.0",
    b"_gear/1/_leg_len": b"1.26",
    b"acf/_cockpit_type": b"12",
    b"acf/_asi_is_kts": b"5",
    b"acf/_con_smooth": b"7",
    b"acf/_flap1_type": b"9",
    b"acf/_slat1_type": b"-1",
    b"_sbrk/0/_type": b"4",
    b"acf/_hyd_ele_pump_0123": b"4",
    b"acf/_hyd_rat_pump_0123": b"-1",
    # The pumps' pressures within the range their fields keep.
    b"acf/_hyd_max_p_ele": b"3000.0",
    b"acf/_hyd_max_p_RAT": b"3000.0",
}

PULLED = {
    **SOUND,
    b"acf/_use_cus_gear_defs": b"1",
    b"_gear/0/_gear_def_empty": b"0.5",
    b"_gear/0/_gear_def_gross": b"0.2",
}


def titles(root, wid):
    return e2e.title_centres(root.keep_screenshot(wid, "looks_bar.png"))


def client_point(window, x, y):
    """The client pixel (from the top left) of content point (x, y) (y up)
    of a window."""
    w, h = SIZES[window]
    return int((1024 - w) // 2 + x), int(768 - (768 - h) // 2 - y)


def click(p, wid, window, x, y):
    """A click at content point (x, y), seen by a frame after its release."""
    e2e.hand_click(p, wid, *client_point(window, x, y))


def show_tab(p, wid, window, tab):
    if not e2e.trace_lines(p)[0].endswith("tab %d" % tab):
        click(p, wid, window, 53 + 88 * tab + 20, SIZES[window][1] - 38)
        e2e.wait_until("tab %d of window %d" % (tab, window),
                       lambda: e2e.trace_lines(p)[0] == "window %d tab %d" % (window, tab))
    e2e.wait_frame(p)


def show_page(p, wid, standard_x, item_y, window, tabs):
    e2e.drag_pick(p, wid, (standard_x, 9), (standard_x, item_y))
    e2e.wait_window(p, window)
    for tab in tabs:
        show_tab(p, wid, window, tab)


def leave_page(p, wid):
    xdotool("key", "--window", str(wid), "Escape")
    e2e.wait_window(p, 0)


def held_pixels(img, window, x0, x1, y0, y1):
    """Pixels of the held colour (palette entry 'Q', red) in a box of
    content points (y up)."""
    n = 0
    left, bottom = client_point(window, x0, y0)
    right, top = client_point(window, x1, y1)
    for row in range(top, bottom + 1):
        for col in range(left, right + 1):
            r, g, b = e2e.pixel_from_top(img, col, row)
            if r > 200 and g < 150 and b < 150 and abs(g - b) < 40:
                n += 1
    return n


def close_asks(p, wid):
    e2e.send_close_request(wid)
    e2e.wait_until("the program to end or ask", lambda: p.poll() is not None or e2e.question_text(p) is not None)
    if p.poll() is not None:
        assert p.returncode == 0, p.returncode
        return None
    return e2e.question_text(p)


def test_showing_every_page_in_both_unit_views_keeps_the_file():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(PLANE, with_properties(e2e.made_new_aircraft_text(BUILT_ROOT), ODD))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE, "--pref:_is_metric=0"], extra_env=TEXTS)
        e2e.settle(p, wid)
        before = e2e.save_with_ctrl_s(p, root, wid, PLANE)
        for key, value in ODD.items():
            assert saved_value(before, key) == value or key == b"_gear/1/_leg_len", (key, saved_value(before, key))
        for key in (b"_gear/0/_tire_radius", b"_gear/1/_tire_radius"):
            assert saved_value(before, key) == b"0.0", key
        x = titles(root, wid)["Standard"]
        for metric in (0, 1):
            for item_y, window, tabs in PAGES:
                show_page(p, wid, x, item_y, window, tabs)
                if window == 620 and metric:
                    show_tab(p, wid, 620, 0)
                    img = root.keep_screenshot(wid, "looks_gear_metric.png")
                    assert held_pixels(img, 620, 80, 165, 660, 676) > 5, "the gear type past the list, held"
                if window == 606:
                    img = root.keep_screenshot(wid, "looks_hydraulics.png")
                    assert held_pixels(img, 606, 188, 227, 592, 614) > 5, "the A/B boxes of 4, held"
                if window == 600 and metric == 0:
                    img = root.keep_screenshot(wid, "looks_viewpoint.png")
                    assert held_pixels(img, 600, 220, 340, 126, 142) > 5, "the cockpit type past the list, held"
                    # Over to metres and kilograms for the second round.
                    click(p, wid, 600, *METRIC_BOX)
                    e2e.wait_until("the metric view", lambda: any(
                        "(m)" in r[2] for r in e2e.trace_rows(p, "arm")))
                leave_page(p, wid)
        after = e2e.save_with_ctrl_s(p, root, wid, PLANE)
        assert after == before, [k for k in ODD if saved_value(after, k) != saved_value(before, k)]
        asked = close_asks(p, wid)
        assert asked is None, asked
    finally:
        root.cleanup()


def test_a_range_the_page_keeps_is_pulled_in_alike_in_both_unit_views():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        original = with_properties(e2e.made_new_aircraft_text(BUILT_ROOT), PULLED)
        saved = {}
        for metric in (0, 1):
            root.write(PLANE, original)
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE, "--pref:_is_metric=%d" % metric],
                                extra_env=TEXTS)
            e2e.settle(p, wid)
            show_page(p, wid, titles(root, wid)["Standard"], LANDING_GEAR_ITEM_Y, 620, [0, 2])
            leave_page(p, wid)
            saved[metric] = e2e.save_with_ctrl_s(p, root, wid, PLANE)
            asked = close_asks(p, wid)
            assert asked is None, asked
        gross = saved_value(saved[0], b"_gear/0/_gear_def_gross")
        assert float(gross) > 0.5, gross
        for key in (b"_gear/0/_tire_radius", b"_gear/1/_tire_radius"):
            assert saved_value(saved[0], key) == b"0.0", key
        assert saved[0] == saved[1], [k for k in (b"_gear/0/_gear_def_gross", b"_gear/0/_tire_radius")
                                      if saved_value(saved[0], k) != saved_value(saved[1], k)]
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_showing_every_page_in_both_unit_views_keeps_the_file,
                   test_a_range_the_page_keeps_is_pulled_in_alike_in_both_unit_views])
