"""The Engines window on the test display, with a twin turboprop and then a
jet.  Each tab's controls are read from the control trace; screenshots of
the seven tabs of the twin and of "Jet Curves" of the jet are kept in
tests/screenshots/ for a person to look at."""
import os
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
TWIN = "Aircraft/Engine Test/Twin.acf"
JET = "Aircraft/Engine Test/Jet.acf"

TITLES = ["File", "Standard", "Expert", "Panel", "View", "Special", "About"]
ENGINES_ITEM_Y = 26 + 12 * 2   # the third item of Standard
TABS = ["Description", "Location", "Transmission", "Spoolup/Boost", "SFC/Sound", "Prop Geo", "Jet Curves"]
CLIENT_TOP = 768  # the 768-point content fills the client


xdotool = e2e.xdotool


rgb = e2e.pixel_from_top


title_centres = e2e.title_centres


drag_pick = e2e.drag_pick


trace_rows = e2e.trace_rows


answer_alert = e2e.answer_alert


def write_aircraft(root):
    """A new aircraft saved by the program, made a twin turboprop and a jet."""
    text = e2e.new_aircraft_text(root)

    def setting(text, name, value):
        """Sets one property line; a record entry the file leaves out (it
        holds its default) is added after its list's count line."""
        line = b"\r\nP " + name + b" " + value + b"\r\n"
        text, n = re.subn(rb"\r\nP " + re.escape(name) + rb" [^\r]*\r\n", line, text)
        if n == 0 and not name.startswith(b"acf/"):
            count = rb"\r\nP " + re.escape(name.split(b"/")[0]) + rb"/count \d+\r\n"
            text, n = re.subn(count, lambda m: m.group(0) + line[2:], text)
        assert n == 1, name
        return text

    os.makedirs(root.file(os.path.dirname(TWIN)), exist_ok=True)
    twin = text
    for name, value in [(b"acf/_num_engn", b"2"), (b"acf/_num_prop", b"2"), (b"_engn/0/_type", b"TRB_FRE"),
                        (b"_engn/1/_type", b"TRB_FRE"), (b"acf/_RSC_redline_ENGN", b"2000.0"),
                        (b"acf/_starter_max_rpm_rat", b"0.3"), (b"acf/_starter_torque_rat", b"0.6"),
                        (b"acf/_spool_time_jet", b"4.0"), (b"_part/0/_part_x", b"-8.0"),
                        (b"_part/1/_part_x", b"8.0")]:
        twin = setting(twin, name, value)
    with open(root.file(TWIN), "wb") as f:
        f.write(twin)
    jet = text
    for name, value in [(b"acf/_num_engn", b"2"), (b"acf/_num_prop", b"0"), (b"_engn/0/_type", b"JET_HIB"),
                        (b"_engn/1/_type", b"JET_HIB"), (b"acf/_max_mach_eff", b"0.8"), (b"acf/_bypass_ratio", b"5.0")]:
        jet = setting(jet, name, value)
    with open(root.file(JET), "wb") as f:
        f.write(jet)


def click_tab(p, wid, label):
    tabs = [t for t in trace_rows(p, "tab") if t[2] == label]
    assert tabs, label
    x, y = tabs[0][0], tabs[0][1]
    xdotool("mousemove", "--window", str(wid), str(int(x + 20)), str(int(CLIENT_TOP - y - 8)))
    e2e.wait_frame(p)
    xdotool("click", "--window", str(wid), "1")
    e2e.wait_until("tab " + label, lambda: e2e.trace_lines(p)[0].endswith("tab %d" % TABS.index(label)))
    e2e.wait_frame(p)


def open_engines(root, plane):
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + plane])
    answer_alert(p, wid, e2e.trace_window(p))
    titles = title_centres(root.keep_screenshot(wid, "engines_bar.png"))
    drag_pick(p, wid, (titles["Standard"], 9), (titles["Standard"], ENGINES_ITEM_Y))
    e2e.wait_window(p, 605)
    e2e.wait_frame(p)
    return p, wid


def test_engines_window():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_aircraft(root)
        p, wid = open_engines(root, TWIN)
        checks = {
            "Description": lambda: (430, 565) in [(x, y) for x, y, _ in trace_rows(p, "float")],
            "Location": lambda: {(x, y) for x, y, _ in trace_rows(p, "arm") if y == 525} == {(116, 525),
                                                                                            (228, 525)},
            "Transmission": lambda: [(x, y) for x, y, _ in trace_rows(p, "int")
                                     if x in (500, 800)] == [(500, 675), (500, 625), (800, 675), (800, 625)],
            "Spoolup/Boost": lambda: any(c.startswith("|-starter is electric") for _, _, c in trace_rows(p, "radio")),
            "SFC/Sound": lambda: (650, 215) in [(x, y) for x, y, _ in trace_rows(p, "int")],
            "Prop Geo": lambda: any(x == 80 and y == 685 for x, y, _ in trace_rows(p, "float")),
            "Jet Curves": lambda: (950, 50) in [(x, y) for x, y, _ in trace_rows(p, "display")],
        }
        for label in TABS:
            if label != "Description":
                click_tab(p, wid, label)
            e2e.wait_until("the rows of " + label, checks[label])
            root.keep_screenshot(wid, "engines_twin_%s.png" % label.replace("/", "_").replace(" ", "_").lower())
        p.terminate()
        assert e2e.wait_exit(p) == 0

        p, wid = open_engines(root, JET)
        click_tab(p, wid, "Jet Curves")
        mach = [r for r in trace_rows(p, "float") if r[0] == 775 and r[1] == 50]
        assert mach and mach[0][2].startswith("mach number"), mach
        root.keep_screenshot(wid, "engines_jet_curves.png")
        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_engines_window])
