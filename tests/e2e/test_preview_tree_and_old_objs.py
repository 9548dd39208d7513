"""Window 0 on the test display: the show/hide tree at the preview's left
edge (only "Visualization" at start, its triangle opens the groups),
"Export Parts as Old OBJs" writing the aircraft's parts and its hung weapons
as version-700 objects into "<name>_folder" with the confirmation after it,
and a weapon on a hard-point drawn in the wire-frame preview."""
import math
import os
import re
import struct
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Demo.acf"

# Menu items 12 points apart from 26 down, 2 points a separator.
EXPORT_OLD_Y = 26 + 12 * 16 + 2 * 5
WIRE_FRAME_Y = 26 + 12 * 24 + 2 * 6

rgb = e2e.pixel_from_top


def inked(img, x0, y0, x1, y1):
    """How many pixels of the box (from the top) differ from the pixel at
    its right end, which is the view's background."""
    back = rgb(img, x1 + 30, (y0 + y1) // 2)
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if rgb(img, x, y) != back)


# The weapon file: "i", the version (800) and the stored weapon block of
# 13044 bytes, its body grid at 656 (stations at +116, points per station
# at +120, the points, x y z floats [20][18], at +124).
WEAPON = "Weapons/test_store.wpn"
WEAPON_BLOCK = 13044
BODY = 656
STATIONS, RING = 5, 8
# A radius per station, all different: the preview looks along the body, and
# a cylinder's faces would be seen edge-on.
RADII = (0.2, 0.5, 0.8, 0.6, 0.3)


def weapon_file():
    block = bytearray(WEAPON_BLOCK)
    struct.pack_into("<i", block, 0, 8)
    struct.pack_into("<ii", block, BODY + 116, STATIONS, RING)
    for s in range(STATIONS):
        for j in range(RING):
            # The last point of a ring meets its first: the ring is closed.
            a = 2 * math.pi * j / (RING - 1)
            at = BODY + 124 + ((s * 18 + j) * 3) * 4
            struct.pack_into("<fff", block, at, RADII[s] * math.sin(a), RADII[s] * math.cos(a), -5.0 + 2.5 * s)
    return b"i" + struct.pack("<i", 800) + bytes(block)


def write_demo(root, name, weapon):
    """The aircraft "name": a new aircraft saved by the program, given a
    fuselage of three stations of 18 points, a wing pair, two propellers
    and, with weapon, the weapon file hung on hard-point 3, out on the right
    and below the wing."""
    if os.path.exists(root.file("Untitled.acf")):
        text = root.read("Untitled.acf")
    else:
        text = e2e.new_aircraft_text(root)
    add = (b"P _part/56/_part_specs_eq 1\r\nP _part/56/_s_dim 3\r\nP _part/56/_r_dim 18\r\n"
           b"P _part/0/_part_specs_eq 1\r\nP _part/1/_part_specs_eq 1\r\n")
    if weapon:
        add += (b"P _wpna/3/_v10_att_file_stl " + os.path.basename(WEAPON).encode() + b"\r\n"
                b"P _wpna/3/_v10_att_part -1\r\nP _wpna/3/_v10_att_x_acf_prt_ref 14.0\r\n"
                b"P _wpna/3/_v10_att_y_acf_prt_ref -3.0\r\nP _wpna/3/_v10_att_z_acf_prt_ref 0.0\r\n")
    text, n = re.subn(rb"\r\nP _part/85/_part_specs_eq 0\r\n", b"\r\n" + add + b"P _part/85/_part_specs_eq 0\r\n", text)
    assert n == 1, "no landing gear part line"
    text, n = re.subn(rb"\r\nP acf/_num_prop \d+\r\n", b"\r\nP acf/_num_prop 2\r\n", text)
    assert n == 1, "no propeller count line"
    wings = b"".join(b"P _wing/%d/_semilen_SEG 16.0\r\nP _wing/%d/_Croot 6.0\r\nP _wing/%d/_Ctip 3.0\r\n"
                     b"P _wing/%d/_els 4\r\n" % (w, w, w, w) for w in (9, 11))
    text, n = re.subn(rb"\r\nP _wing/count 56\r\n", b"\r\nP _wing/count 56\r\n" + wings, text)
    assert n == 1, "no wing count line"
    with open(root.file(name), "wb") as f:
        f.write(text)


def test_tree_and_old_objects():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # A new aircraft saved under the name Demo.acf.
        text = e2e.new_aircraft_text(root)
        # With a fuselage of three stations of 18 points.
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


def crlf_lines(text):
    """The lines of a file whose every line ends CR LF (no lone CR or LF)."""
    assert text.endswith(b"\r\n"), text[-20:]
    lines = text[:-2].split(b"\r\n")
    assert not [l for l in lines if b"\r" in l or b"\n" in l], "a line not ended by CR LF"
    return lines


def view_difference(a, b):
    """The box (x0, y0, x1, y1, from the top) around the pixels of the 3-D
    view (10, 30) .. (W - 10, H - 30) that differ between two screenshots,
    and how many differ; None when none does."""
    w, h, _ = a
    xs, ys = [], []
    for y in range(30, h - 30):
        for x in range(10, w - 10):
            if rgb(a, x, y) != rgb(b, x, y):
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1, len(xs)


def wire_frame_shot(root, name, shot):
    """Opens name, turns the wire frame (View) on, keeps a screenshot, and
    with the wire frame still on runs "Export Parts as Old OBJs"; the
    screenshot's pixels."""
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + name])
    e2e.settle(p, wid)
    titles = e2e.title_centres(root.keep_screenshot(wid, "weapon_preview_menus.png"))
    e2e.drag_pick(p, wid, (titles["View"], 9), (titles["View"], WIRE_FRAME_Y))
    e2e.wait_frame(p)
    e2e.xdotool("mousemove", "--window", str(wid), "5", "300")
    e2e.wait_frame(p)
    img = root.keep_screenshot(wid, shot)
    e2e.drag_pick(p, wid, (titles["Special"], 9), (titles["Special"], EXPORT_OLD_Y))
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    e2e.answer_alert(p, wid, e2e.ALERT_WINDOW)
    e2e.drag_pick(p, wid, (titles["View"], 9), (titles["View"], WIRE_FRAME_Y))
    e2e.wait_frame(p)
    p.terminate()
    assert e2e.wait_exit(p) == 0
    return img


def test_demo_export_and_hung_weapon():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(root.file("Weapons"), exist_ok=True)
        with open(root.file(WEAPON), "wb") as f:
            f.write(weapon_file())
        write_demo(root, PLANE, True)
        with_weapon = wire_frame_shot(root, PLANE, "weapon_on_hard_point_wire.png")

        # The export: the fuselage, the weapon of slot 3, no propeller.
        log = root.read("Log.txt")
        assert b"| OK I just generated many files called 'aircraft_partname_.obj'" in log, log[-800:]
        names = sorted(os.listdir(root.file("Demo_folder")))
        assert "Demo_FUSELAGE.obj" in names and "Demo_wpn 3.obj" in names, names
        assert not [n for n in names if "PROP" in n.upper()], names
        fuselage = crlf_lines(root.read("Demo_folder/Demo_FUSELAGE.obj"))
        assert fuselage[:7] == [b"A", b"700\t// file version, leave this alone.",
                                b"OBJ\t// indicate this is an object file. leave this alone.", b"",
                                b"Demo_paint   // texture. this texture is used for the entire object.", b"",
                                b"tri_strip\t36 // verts following are a tristrip for FUSELAGE station 0"], fuselage[:7]
        assert fuselage[-2:] == [b"end", b""], fuselage[-4:]
        weapon = crlf_lines(root.read("Demo_folder/Demo_wpn 3.obj"))
        assert weapon[:6] == fuselage[:6], weapon[:6]
        strips = [l for l in weapon if l.startswith(b"tri_strip")]
        assert strips == [b"tri_strip\t%d // verts following are a tristrip for weapon 3 station %d" % (2 * RING, k)
                          for k in range(STATIONS - 1)], strips
        assert weapon[-2:] == [b"end", b""], weapon[-4:]
        # Hung at (14, -3, 0) ft: its points lie 14 ft +- 0.8 ft out, in metres.
        points = [[float(v) for v in l.split()] for l in weapon[7:] if l and not l.startswith(b"tri") and l != b"end"]
        assert len(points) == 2 * RING * (STATIONS - 1), len(points)
        assert all(abs(x - 14 * 0.3048) <= 0.8 * 0.3048 + 0.001 for x, y, z, s, t in points), points[:4]
        assert all(abs(y + 3 * 0.3048) <= 0.8 * 0.3048 + 0.001 for x, y, z, s, t in points), points[:4]

        # The same aircraft without the weapon: the preview differs only
        # where the weapon hangs, and there its lines stand on the view's
        # background alone.
        write_demo(root, PLANE, False)
        bare = wire_frame_shot(root, PLANE, "weapon_absent_wire.png")
        diff = view_difference(with_weapon, bare)
        assert diff, "the weapon changes nothing in the preview"
        x0, y0, x1, y1, count = diff
        w, h, _ = bare
        assert count > 40 and x1 - x0 < w // 3 and y1 - y0 < h // 3, diff
        back = set(rgb(bare, x, y) for y in range(y0, y1) for x in range(x0, x1))
        assert len(back) == 1, ("something else stands where the weapon hangs", diff, back)
        drawn = sum(1 for y in range(y0, y1) for x in range(x0, x1) if rgb(with_weapon, x, y) not in back)
        assert drawn < (x1 - x0) * (y1 - y0) * 0.7, ("the weapon is filled, not lines", diff, drawn)
        # Its place, against the wing seen from ahead: the view's middle
        # column is the aircraft's centre line and the row of the wing its
        # height; the right wing's tip, 16 ft out, gives the scale.
        row = h // 2
        tip = max(x for x in range(w // 2, w - 10) if sum(rgb(bare, x, row)) < 300)
        feet = (tip - w // 2) / 16.0
        out, down = ((x0 + x1) / 2 - w // 2) / feet, ((y0 + y1) / 2 - row) / feet
        assert abs(out - 14) < 1.5 and abs(down - 3) < 1.0, (diff, tip, out, down)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_tree_and_old_objects, test_demo_export_and_hung_weapon])
