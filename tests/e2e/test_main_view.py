"""The main 3-D view in window 0 on the test display: its status bar and
background-image buttons from the control trace, the view's rectangle,
screenshots of the normal, wire-frame and night views (kept in
tests/screenshots/ for a person to look at), the paint outlines written by
"Create Paint Outlines" and the object written by "Export Aircraft as OBJ"."""
import math
import os
import re
import struct
import sys
import zlib

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/View Test/View Test.acf"

# Menu items 12 points apart from 26 down, 2 points a separator.
WIRE_FRAME_Y = 26 + 12 * 24 + 2 * 6
NIGHT_Y = WIRE_FRAME_Y + 12
PAINT_OUTLINES_Y = 26 + 12 * 12 + 2 * 3
EXPORT_OBJ_Y = 26 + 12 * 15 + 2 * 5
RELOAD_TEXTURES_Y = 26 + 12 * 10 + 2 * 2
LOOK_FROM_TOP_Y = 26

xdotool = e2e.xdotool
rgb = e2e.pixel_from_top
trace_rows = e2e.trace_rows


def pick(p, wid, titles, title, item_y):
    e2e.drag_pick(p, wid, (titles[title], 9), (titles[title], item_y))
    e2e.wait_frame(p)


def keep(root, wid, name):
    return root.keep_screenshot(wid, name)


def answer_alerts(p, wid):
    e2e.settle(p, wid)


# The paint of the fixture: one plain colour on both sheets, so that every
# painted face shows it times its lighting.
PAINT = (200, 150, 100)
# The paint files carry no gamma chunk: the texture loader takes them as made
# for gamma 1.8 and converts them to the display gamma 2.2, each byte c
# becoming 255 (c / 255)^(1.8 / 2.2), so a fully lit face shows
# (209, 165, 119).
SHOWN = tuple(int(255 * (c / 255.0) ** (1.8 / 2.2) + 0.5) for c in PAINT)
# Two landing lights sit above the wings, clear of the aircraft; each marker
# in the wire frame takes its light's colour.  The view starts at heading 0,
# which looks at the aircraft from behind ("back"; "front" is 180).  A light's
# core, glow and flare shine along its beam, its heading turning the beam from
# straight ahead (heading 0): the green light above the right wing is turned
# round (180) to face the viewer and shows; the blue one above the left wing
# points ahead, away from the viewer, and shows nothing.
LIGHT_RGB = (0.0, 1.0, 0.0)
AHEAD_RGB = (0.0, 0.0, 1.0)
# The landing flare, the largest of the light's sprites: size 4 in the lights
# table's scale (lights.txt: exponent 0.4, scale 0.5).  A sprite of size S at
# eye distance d has the half side S K (0.5 / 0.6) d^0.4 in feet, K =
# 6000^0.56 / 0.56 / 3000.
FLARE = 4.0
SPRITE_K = 6000 ** 0.56 / 0.56 / 3000
# A second paint of four colour regions, the quadrants of the sheet by row
# and column (row 0 is the half of small t, which lies at the bottom of the
# picture), and the quadrant each part's texture region lies in: the wings
# green (the left wing takes the right one's region, as a pair does), the
# fuselage blue, the fin yellow; no part lies in the red one.
QUADRANT_PAINT = {(0, 0): (230, 30, 30), (0, 1): (30, 200, 40), (1, 0): (40, 50, 220), (1, 1): (220, 210, 30)}
PART_QUADRANT = {9: (0, 1), 56: (1, 0), 18: (1, 1)}


def gamma_shown(c):
    """A byte of a paint without gamma chunk as a fully lit face shows it."""
    return int(255 * (c / 255.0) ** (1.8 / 2.2) + 0.5)


def region_keys():
    """Each part's texture region inside its quadrant, with a margin."""
    keys = []
    for part, (row, col) in PART_QUADRANT.items():
        for face in ("top", "bot"):
            keys += ["_part/%d/_%s_s1 %.2f" % (part, face, 0.5 * col + 0.08),
                     "_part/%d/_%s_s2 %.2f" % (part, face, 0.5 * col + 0.42),
                     "_part/%d/_%s_t1 %.2f" % (part, face, 0.5 * row + 0.08),
                     "_part/%d/_%s_t2 %.2f" % (part, face, 0.5 * row + 0.42)]
    return keys


def write_png(path, w, h, colour):
    """A PNG without gamma chunk: one colour, or colour(x, y) per pixel with
    y counted from the picture's top."""
    if callable(colour):
        raw = b"".join(b"\x00" + b"".join(bytes(colour(x, y)) for x in range(w)) for y in range(h))
    else:
        raw = b"".join(b"\x00" + bytes(colour) * w for _ in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def fixture_keys():
    """Beyond the wing pair: a vertical stabiliser, a round fuselage, a gear
    leg whose tyre tread and strut face the view, and a landing light."""
    keys = ["_wing/18/_semilen_SEG 10.0", "_wing/18/_Croot 8.0", "_wing/18/_Ctip 6.0", "_wing/18/_els 4",
            "_part/56/_part_specs_eq 1", "_part/56/_part_y 0.0", "_part/56/_part_z -12.0",
            "_part/56/_s_dim 10", "_part/56/_r_dim 18",
            "_part/56/_geo_xyz/i_count 20", "_part/56/_geo_xyz/j_count 18", "_part/56/_geo_xyz/k_count 3",
            "_gear/0/_leg_len 4.0", "_gear/0/_tire_radius 1.0", "_gear/0/_tire_swidth 0.5",
            "_gear/0/_gear_y -1.0", "_gear/0/_gear_z 4.0", "_gear/0/_dep_rat 1.0",
            "_lite/count 2"] + region_keys()
    for n, (x, psi, colour) in enumerate(((10.0, 180.0, LIGHT_RGB), (-10.0, 0.0, AHEAD_RGB))):
        keys += ["_lite/%d/_lite_type landing" % n, "_lite/%d/_v10_att_part -1" % n,
                 "_lite/%d/_v10_att_x_acf_prt_ref %g" % (n, x), "_lite/%d/_v10_att_y_acf_prt_ref 5.0" % n,
                 "_lite/%d/_v10_att_z_acf_prt_ref 0.0" % n, "_lite/%d/_v10_att_psi_ref %g" % (n, psi),
                 "_lite/%d/_index 0" % n, "_lite/%d/_dist 1.0" % n, "_lite/%d/_width 0.0" % n]
        keys += ["_lite/%d/_rgb/%d %g" % (n, k, colour[k]) for k in range(3)]
    for i in range(10):
        for j in range(18):
            a = 2 * math.pi * (j if j < 9 else j - 1) / 16
            # A spindle: closed at nose and tail, so that even seen end on
            # it shows faces.
            r = 2 * math.sin(math.pi * i / 9)
            for k, v in enumerate((r * math.sin(a), r * math.cos(a), 2.0 * i)):
                keys.append("_part/56/_geo_xyz/%d,%d,%d %.4f" % (i, j, k, v))
    return keys


def set_keys(text, keys):
    """The saved file with each "key value" line replaced, or added after the
    wing count when the program did not write that key."""
    added = []
    for line in keys:
        key = line.split(" ")[0].encode()
        new = b"P " + line.encode() + b"\r\n"
        text, n = re.subn(rb"\r\nP " + re.escape(key) + rb" [^\r]*\r\n", lambda m: b"\r\n" + new, text)
        if n == 0:
            added.append(new)
    return text.replace(b"\r\nP _wing/count 56\r\n", b"\r\nP _wing/count 56\r\n" + b"".join(added), 1)


def write_test_aircraft(root):
    """A new aircraft saved by the program, given a wing pair with an
    aileron, a fin, a fuselage, a gear leg, a landing light and paint."""
    text = e2e.new_aircraft_text(root)
    wing = (b"P _wing/9/_semilen_SEG 16.0\r\nP _wing/9/_Croot 6.0\r\nP _wing/9/_Ctip 3.0\r\n"
            b"P _wing/9/_els 4\r\nP _wing/9/_ailn1/3 1\r\n")
    text, n = re.subn(rb"\r\nP _wing/count 56\r\n", b"\r\nP _wing/count 56\r\n" + wing, text)
    assert n == 1, "no wing count line"
    text = set_keys(text, fixture_keys())
    os.makedirs(root.file(os.path.dirname(PLANE)), exist_ok=True)
    with open(root.file(PLANE), "wb") as f:
        f.write(text)
    base = root.file(PLANE[:-4])
    write_png(base + "_paint.png", 64, 64, PAINT)
    write_png(base + "_paint2.png", 64, 16, PAINT)


def painted(c, full):
    """A pixel that shows the paint (full, as fully lit faces show it) under a
    grey light of any strength."""
    f = c[0] / full[0]
    return c[0] > 40 and all(abs(c[i] - f * full[i]) <= 4 for i in range(3))


def marker(c):
    """A pixel of the landing light's green marker."""
    return c[1] > 30 and c[0] < c[1] // 3 and c[2] < c[1] // 3


def ahead_marker(c):
    """A pixel of the blue marker of the light that points ahead."""
    return c[2] > 30 and c[0] < c[2] // 3 and c[1] < c[2] // 3


def centre(points):
    return sum(x for x, y in points) // len(points), sum(y for x, y in points) // len(points)


def view_box(img, x0, y0, x1, y1):
    """How many pixels of the box (from the top) differ from its corner."""
    corner = rgb(img, x0, y0)
    return sum(1 for y in range(y0, y1, 4) for x in range(x0, x1, 4) if rgb(img, x, y) != corner)


def test_main_view_in_window_0():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_test_aircraft(root)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        answer_alerts(p, wid)
        lines = e2e.wait_window(p, 0)

        buttons = [(x, y, c) for x, y, c in trace_rows(p, "button")]
        captions = {c.split(" ")[0] if c else c: (x, y) for x, y, c in buttons}
        found = {(x, y): c for x, y, c in buttons}
        # The first button at (77, 15), the next two on its row further right,
        # each moved right as far as keeps it clear of the one before.
        assert (77, 15) in found and found[(77, 15)].startswith("BACKGROUND BITMAP"), buttons
        xs = []
        for lowest, caption in ((167, "CLEAR"), (230, "LOCK ZOOM")):
            at = [x for (x, y), c in found.items() if y == 15 and c.startswith(caption)]
            assert len(at) == 1 and at[0] >= lowest, (caption, buttons)
            xs.append(at[0])
        assert xs[0] < xs[1], buttons
        labels = trace_rows(p, "label")
        status = [c for x, y, c in labels if (x, y) == (792, 11)]
        assert status and re.fullmatch(r"ground attitude: -?\d+\.\d\d deg, -?\d+\.\d\d ft\.", status[0]), labels
        assert [c for x, y, c in labels if y == 11 and xs[1] < x < 792] == [PLANE], labels

        img = keep(root, wid, "main_view_normal.png")
        w, h, _ = img
        titles = e2e.title_centres(img)
        # The view's background fills (10, 39) .. (W - 10, H - 30): its
        # corners inside share the view's colour.
        inside = [rgb(img, 14, h - 44), rgb(img, w - 14, h - 44), rgb(img, 14, 34), rgb(img, w - 14, 34)]
        assert len(set(inside)) == 1, inside

        # The new aircraft's wing crosses the view's middle row (the view
        # spans y 39 .. H - 30, y counted up from the bottom).
        row = h - 1 - (39 + h - 30) // 2
        wing = [x for x in range(20, w - 20) if sum(rgb(img, x, row)) < 300]
        assert len(wing) > w // 2, len(wing)

        pick(p, wid, titles, "View", WIRE_FRAME_Y)
        wire = keep(root, wid, "main_view_wire_frame.png")
        # Lines only: most of the wing's row shows the view's colour between
        # the lines, and the centre of gravity is a black capsule.
        lines = [x for x in range(20, w - 20) if sum(rgb(wire, x, row)) < 300]
        assert 0 < len(lines) < len(wing), (len(lines), len(wing))
        assert rgb(wire, w // 2, row) == (0, 0, 0), rgb(wire, w // 2, row)
        # The lines are black and no pixel shows the paint under any light;
        # the normal view shows it on every face.
        box = [(x, y) for y in range(34, h - 44, 2) for x in range(14, w - 14, 2)]
        back = rgb(wire, 14, 34)
        # Fully lit faces (the light's 1.1 held at 1) show the paint as
        # brightest; the interface's colour adjustment may tint it a little.
        full = max((rgb(img, x, y) for x, y in box if rgb(img, x, y)[0] - rgb(img, x, y)[2] > 40), key=sum)
        assert max(abs(full[i] - SHOWN[i]) for i in range(3)) <= 2, (full, SHOWN)
        drawn = [rgb(wire, x, y) for x, y in box if rgb(wire, x, y) != back]
        black = sum(1 for c in drawn if c == (0, 0, 0))
        assert drawn and black > 0.8 * len(drawn), (black, len(drawn))
        assert sum(1 for x, y in box if painted(rgb(img, x, y), full)) > 200
        assert not [c for c in drawn if painted(c, full)], [c for c in drawn if painted(c, full)][:10]
        pick(p, wid, titles, "View", WIRE_FRAME_Y)
        pick(p, wid, titles, "View", NIGHT_Y)
        night = keep(root, wid, "main_view_night.png")
        # The same faces, lit by 0.4 of the light.
        day_sum = sum(sum(rgb(img, x, row)) for x in wing)
        night_sum = sum(sum(rgb(night, x, row)) for x in wing)
        assert night_sum < day_sum, (night_sum, day_sum)
        # The normal light is ambient 0.22 plus diffuse 0.88 times the
        # colour: on a face square to the view that is 1.1, held at 1, so the
        # face shows the paint at its brightest (full). At night both shares are 0.4 as much,
        # 0.088 + 0.352 = 0.44 of it. (Faces turned away by more than about
        # 25 degrees keep the plain 0.4 and are left out: they never show the
        # paint itself in the normal view.)
        square = [(x, y) for y in range(34, h - 34) for x in range(14, w - 14) if rgb(img, x, y) == full]
        assert len(square) > 100, len(square)
        ratios = sorted(sum(rgb(night, x, y)) / sum(full) for x, y in square)
        top = ratios[int(0.9 * len(ratios))]
        assert abs(top - 0.44) < 0.44 * 0.03, (top, ratios[len(ratios) // 2])
        # The landing light's sprite: a bright spot where the wire frame
        # marked the light (its marker takes the light's green).
        marks = [(x, y) for x, y in box if marker(rgb(wire, x, y))]
        assert marks, "no landing light marker"
        lx, ly = centre(marks)
        near = [rgb(night, x, y) for y in range(ly - 12, ly + 13) for x in range(lx - 12, lx + 13)]
        assert max(sum(c) for c in near) > 600, (lx, ly, max(near, key=sum))
        # By day the light draws nothing there.
        day = [rgb(img, x, y) for y in range(ly - 12, ly + 13) for x in range(lx - 12, lx + 13)]
        assert max(sum(c) for c in day) < 600, (lx, ly, max(day, key=sum))
        # Its size: the view spans 2 size / zoom feet across its width and
        # the eye stands 2 size / zoom feet before the aircraft, so the eye
        # distance in feet is the view's width in pixels over the pixels per
        # foot, which the wing's 32-foot span gives.  The flare's side in
        # pixels follows; the sprite is a soft spot no wider than it, not a
        # hard square.
        px_per_ft = (max(wing) - min(wing) + 1) / 32.0
        dist = (w - 20) / px_per_ft
        half = FLARE * SPRITE_K * (0.5 / 0.6) * dist ** 0.4 * px_per_ft
        reach = int(2 * half) + 10
        def gain(x, y):
            return sum(rgb(night, x, y)) - sum(rgb(img, x, y))
        lit = [(x, y) for y in range(ly - reach, ly + reach + 1) for x in range(lx - reach, lx + reach + 1)
               if gain(x, y) > 24]
        xs = [x for x, y in lit]
        ys = [y for x, y in lit]
        width_px, height_px = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
        assert 0.6 * 2 * half <= width_px <= 2 * half + 3, (width_px, 2 * half)
        assert abs(height_px - width_px) <= 3, (width_px, height_px)
        # Soft: brightest at its middle, near the marker, and faded to under
        # half of that along the diagonals at 0.6 of the half side.
        cx, cy = (max(xs) + min(xs)) // 2, (max(ys) + min(ys)) // 2
        assert abs(cx - lx) <= 4 and abs(cy - ly) <= 4, ((cx, cy), (lx, ly))
        peak = max(gain(x, y) for y in range(cy - 2, cy + 3) for x in range(cx - 2, cx + 3))
        assert peak == max(gain(x, y) for x, y in lit), peak
        d = int(0.6 * half / math.sqrt(2) + 0.5) + 1
        for x, y in ((cx + d, cy + d), (cx - d, cy + d), (cx + d, cy - d), (cx - d, cy - d)):
            assert gain(x, y) < peak / 2, ((x, y), gain(x, y), peak)
        # The light that points ahead, away from the viewer, adds nothing.
        ahead = [(x, y) for x, y in box if ahead_marker(rgb(wire, x, y))]
        assert ahead, "no marker of the light that points ahead"
        ax, ay = centre(ahead)
        assert ax < w // 2 < lx, (ax, lx)
        assert max(gain(x, y) for y in range(ay - reach, ay + reach + 1)
                   for x in range(ax - reach, ax + reach + 1)) <= 24, (ax, ay)
        pick(p, wid, titles, "View", NIGHT_Y)

        # "Export Aircraft as OBJ": once its alert is answered, the next
        # frame writes "aircraft.obj" in the root folder.
        pick(p, wid, titles, "Special", EXPORT_OBJ_Y)
        # The alert stands first; the file comes only once it is answered.
        e2e.wait_window(p, e2e.ALERT_WINDOW)
        assert not os.path.exists(root.file("aircraft.obj"))
        answer_alerts(p, wid)
        e2e.wait_until("aircraft.obj", lambda: os.path.exists(root.file("aircraft.obj")))
        obj = root.read("aircraft.obj")
        assert obj.startswith(b"A\n800\nOBJ\n\nTEXTURE "), obj[:80]
        assert b"_paint.png\n" in obj.split(b"\n\n", 2)[1] + b"\n", obj[:120]

        # A paint of four colour regions, reloaded with "Reload Aircraft
        # Textures" and seen from the top: each part shows the colour of the
        # region its texture coordinates lie in (the right wing above the
        # middle, the left wing below it, both green, the fuselage blue along
        # the middle), and nothing the red region no part lies in.
        size = 64
        write_png(root.file(PLANE[:-4]) + "_paint.png", size, size,
                  lambda x, y: QUADRANT_PAINT[(1 if y < size // 2 else 0, 1 if x >= size // 2 else 0)])
        pick(p, wid, titles, "Special", RELOAD_TEXTURES_Y)
        answer_alerts(p, wid)
        pick(p, wid, titles, "View", LOOK_FROM_TOP_Y)
        top = keep(root, wid, "main_view_paint_regions_from_top.png")

        def hue(c):
            """The quadrant colour a pixel shows under a grey light, or None."""
            for q, paint in QUADRANT_PAINT.items():
                k = paint.index(max(paint))
                f = c[k] / float(gamma_shown(paint[k]))
                if f > 0.3 and all(abs(c[i] - f * gamma_shown(paint[i])) <= 6 for i in range(3)):
                    return q
            return None
        halves = {"above": {}, "below": {}}
        brightest = {}
        for y in range(34, h - 34, 2):
            for x in range(14, w - 14, 2):
                c = rgb(top, x, y)
                q = hue(c)
                if q is None:
                    continue
                half = halves["above" if y < h // 2 else "below"]
                half[q] = half.get(q, 0) + 1
                if sum(c) > sum(brightest.get(q, (0, 0, 0))):
                    brightest[q] = c
        wings, body, unused = PART_QUADRANT[9], PART_QUADRANT[56], (0, 0)
        assert halves["above"].get(wings, 0) > 200 and halves["below"].get(wings, 0) > 200, halves
        assert halves["above"].get(body, 0) > 100 and halves["below"].get(body, 0) > 100, halves
        assert halves["above"].get(unused, 0) + halves["below"].get(unused, 0) == 0, halves
        # Faces square to the light show the paint at full strength, by the
        # gamma rule of paint without a gamma chunk.
        for q in (wings, body):
            want = tuple(gamma_shown(v) for v in QUADRANT_PAINT[q])
            assert max(abs(brightest[q][i] - want[i]) for i in range(3)) <= 4, (q, brightest[q], want)

        # Paint outlines without paint files: both sheets at their default
        # sizes, only red and the four greys.
        # The alert that explains the outlines comes first.
        # Take the paint away first: the outlines are made for an aircraft
        # without paint files.
        os.remove(root.file(PLANE[:-4]) + "_paint.png")
        os.remove(root.file(PLANE[:-4]) + "_paint2.png")
        pick(p, wid, titles, "Special", PAINT_OUTLINES_Y)
        answer_alerts(p, wid)
        base = root.file(PLANE[:-4])
        e2e.wait_until("the paint outlines", lambda: os.path.exists(base + "_paint2.png"))
        for name, size in (("_paint.png", (1024, 1024)), ("_paint2.png", (1024, 256))):
            pw, ph, raw = e2e.image_pixels(base + name)
            assert (pw, ph) == size, (name, pw, ph)
            colours = {raw[i:i + 3] for i in range(0, len(raw), 3)}
            allowed = {b"\xff\x00\x00", b"\x00\x00\x00", b"\x32\x32\x32", b"\xc8\xc8\xc8", b"\xff\xff\xff"}
            assert colours <= allowed, (name, colours - allowed)

        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_main_view_in_window_0])
