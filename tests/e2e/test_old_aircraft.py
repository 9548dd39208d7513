"""An old binary aircraft (version 902) opened at start-up and saved with
Ctrl+S becomes a version-1004 text file; its big-endian twin gives the same
bytes.  Old aircraft of versions 900 and 1001 (both byte orders) with
instruments and groups in both panels, saved, reopened and saved again,
write the same bytes.  An old aircraft of version 900 or 902 whose trim rates are
0 (a trim that has no finite time) opens without a damage alert, is saved
in place with the longest trim time its fields show (99.9 s), and reopens as it was
saved.  The fixtures are written here at the old format's offsets."""
import os
import re
import struct
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
OLD = "Aircraft/Old/Old.acf"

FIXED = 157144
# Regions stored in plain byte order in a big-endian file.
FIXED_TEXTS = [(1012, 2091), (138564, 142407), (147344, 151099), (153912, 154007)]
WING_TEXTS = [(12, 171)]
ATTACH_TEXTS = [(0, 39)]
SLIDER_TEXTS = [(8, 155)]
INST_TEXTS = [(0, 899), (1184, 1203)]


def put(block, off, fmt, value):
    struct.pack_into("<" + fmt, block, off, value)


def emit(block, big, plain, inst=False):
    b = bytearray(block)
    if big:
        for g in range(0, len(b) - 3, 4):
            keep = any(g >= lo and g + 3 <= hi for lo, hi in plain)
            if inst and g == 1040:
                b[1042], b[1043] = b[1043], b[1042]  # the parent number high byte first
                keep = True
            if not keep:
                b[g:g + 4] = b[g:g + 4][::-1]
    return bytes(b)


def old_aircraft(big, version=902, panels=None, trim_rate=0.0):
    """The old file's bytes; panels, when given, is a list of (slot, type,
    parent, name) instruments over free slots (version 900: 291 slots,
    version 1001: as many slots as the list's highest slot needs, the 3-D
    panel from slot 8)."""
    fixed = bytearray(FIXED)
    put(fixed, 155092, "i", 0)            # _cockpit_obj_flags
    put(fixed, 152416, "f", 8.0)          # _min_n1
    put(fixed, 136344, "f", 10000000.0)   # _m_jett
    put(fixed, 1012, "8s", b"N902OLD")    # _tailnum
    for at in (10528, 10544, 10560):      # _elev_trim_time, _ailn_trim_time, _rudd_trim_time: rates in these files
        put(fixed, at, "f", trim_rate)
    engines = [bytearray(160) for _ in range(8)]
    wings = [bytearray(2228) for _ in range(56)]
    for w in (8, 9):
        put(wings[w], 12, "28s", b"NACA 2412 (popular).afl")
        put(wings[w], 92, "28s", b"NACA 2412 (popular).afl")
    parts = [bytearray(12004) for _ in range(95)]
    gear = [bytearray(108) for _ in range(10)]
    attach = [bytearray(72) for _ in range(24)]
    doors = [bytearray(452) for _ in range(24)]  # 20 gear doors and 4 speed brakes
    sliders = [bytearray(160) for _ in range(24)]
    count = {900: 291, 902: 800}.get(version, 1 + max(i[0] for i in panels) if panels else 0)
    insts = []
    for i in range(count):
        r = bytearray(1424)
        put(r, 1024, "i", -1)
        insts.append(r)
    if panels is None:
        r = insts[0]
        put(r, 1024, "i", 796)   # type
        put(r, 1028, "f", 1.0)   # size
        put(r, 928, "f", 2.0)    # value scale
        put(r, 932, "f", 1.0)    # value offset
        put(r, 920, "i", 5)      # digits
    else:
        put(fixed, 155008, "i", count)  # instrument count (versions 903 on)
        put(fixed, 155012, "i", 8)      # the 2-D panel's slots (versions 903 on)
        for slot, kind, parent, name in panels:
            r = insts[slot]
            size = 0.0 if kind == -1 else 1.0
            put(r, 1024, "i", kind)
            put(r, 1028, "f", size)
            put(r, 1032, "f", 10.25 * slot)
            put(r, 1036, "f", 300.5 - slot)
            struct.pack_into("<H", r, 1042, parent)
            put(r, 1184, "20s", name.encode())
            if version <= 901:  # type, size and place of these versions are in the fixed block
                put(fixed, 5260 + 4 * slot, "i", kind)
                put(fixed, 6460 + 4 * slot, "f", size)
                put(fixed, 7660 + 4 * slot, "f", 10.25 * slot)
                put(fixed, 8860 + 4 * slot, "f", 300.5 - slot)
            if kind == 796:
                put(r, 600, "19s", b"sim/cockpit/knob[3]")
                put(r, 920, "i", 5)
                put(r, 1064, "i", 2)
                put(r, 1072, "f", 1.0)
                put(r, 1112, "f", 4.0)
                put(r, 1148, "f", 1.0)

    out = (b"a" if big else b"i") + struct.pack(">i" if big else "<i", version)
    out += emit(fixed, big, FIXED_TEXTS)
    out += b"".join(emit(x, big, []) for x in engines)
    out += b"".join(emit(x, big, WING_TEXTS) for x in wings)
    out += b"".join(emit(x, big, []) for x in parts)
    out += b"".join(emit(x, big, []) for x in gear)
    if version < 1001:
        out += b"".join(emit(x, big, ATTACH_TEXTS) for x in attach)    # weapon attachments
    out += b"".join(emit(x, big, []) for x in doors)
    if version < 1001:
        out += b"".join(emit(x, big, ATTACH_TEXTS) for x in attach)    # object attachments
    if version >= 902:
        out += b"".join(emit(x, big, SLIDER_TEXTS) for x in sliders)
    out += b"".join(emit(x, big, INST_TEXTS, True) for x in insts)
    if version >= 920 and panels:
        out += b"PROP inst/13/tooltip Turn\\nme\r\n"
    return out


# Both panels with groups.  Parents the panel text cannot nest: one names a
# free slot, one a group closed before it, one a group of the other panel.
# Version 900 keeps the 2-D part (its 3-D slots lie beyond its 291).
PANELS = [
    (0, 889, 0, "Gauges"), (1, 10, 1, "needle"), (2, -1, 0, ""), (3, 11, 3, "in a free slot"),
    (4, 889, 1, "Switches"), (5, 12, 5, "switch"), (6, 889, 5, "Inner"), (7, 16, 7, "deep"),
    (8, 889, 0, "Cockpit"), (9, 13, 9, "in cockpit"), (10, 14, 1, "in a 2-D group"), (11, -1, 0, ""),
    (12, 15, 9, "after its group"), (13, 796, 0, "knob"),
]


def open_and_save(big, version=902, panels=None, again=False, trim_rate=0.0):
    """The bytes Ctrl+S writes for the old aircraft opened at start-up; with
    again, also those it writes after the saved file is opened at the next
    start-up."""
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(root.file("Aircraft/Old"), exist_ok=True)
        with open(root.file(OLD), "wb") as f:
            f.write(old_aircraft(big, version, panels, trim_rate))
        saves = []
        for run in range(2 if again else 1):
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + OLD])
            # The design checks of the converted aircraft may bring up alerts.
            e2e.settle(p, wid)
            saves.append(e2e.save_with_ctrl_s(p, root, wid, OLD))
            assert e2e.close(p, wid) == 0
            log = root.read("Log.txt").decode("utf-8", "replace")
            assert "This aircraft file is damaged!" not in log, log[-3000:]
        return saves if again else saves[0]
    finally:
        root.cleanup()


def first_difference(a, b):
    i = 0
    while i < len(a) and i < len(b) and a[i] == b[i]:
        i += 1
    start = a.rfind(b"\n", 0, i) + 1
    return "first difference at byte %d:\n%r\n--- then ---\n%r" % (i, a[start:start + 200], b[start:start + 200])


def test_an_old_aircraft_is_saved_as_a_text_file():
    e2e.need_display()
    little = open_and_save(False)
    assert little.startswith(b"I\r\n1004 version\r\nACF\r\n"), little[:40]
    for line in (b"P acf/_cockpit_obj_flags 24", b"P acf/_min_n2 43.088691711", b"P acf/_m_jett 0.0",
                 b"P acf/_tailnum N902OLD"):
        assert b"\r\n" + line + b"\r\n" in little, line
    panel = little[little.index(b"PANEL_2D_BEGIN"):]
    assert b"\r\n  KEY_FRAME -0.500000 0.000000 1.000000\r\n  KEY_FRAME 1.500000 4.000000\r\n" in panel, panel[:600]

    big = open_and_save(True)
    assert big == little, "the big-endian twin saved other bytes"


def test_a_saved_old_aircraft_reopens_as_it_was_saved():
    e2e.need_display()
    saved = {}
    for version, big in ((900, False), (1001, False), (1001, True)):
        panels = [i for i in PANELS if i[0] < 8] if version == 900 else PANELS
        first, second = open_and_save(big, version, panels, again=True)
        assert first == second, "version %d%s: %s" % (version, " big-endian" if big else "",
                                                      first_difference(first, second))
        assert b"\r\nP _panel_inst_3d 7\r\n" in first, version
        body = first[first.index(b"PANEL_2D_BEGIN"):]
        groups = [line.strip() for line in body.split(b"\r\n") if line.strip().startswith(b"GROUP ") or line.strip() == b"END_GROUP"]
        assert groups == [b"GROUP Gauges", b"END_GROUP", b"GROUP Switches", b"GROUP Inner", b"END_GROUP",
                          b"END_GROUP"] + ([b"GROUP Cockpit", b"END_GROUP"] if version > 900 else []), groups
        saved.setdefault(version, first)
        assert first == saved[version], "the big-endian twin saved other bytes"


def test_trim_rates_of_0_open_without_damage_and_reopen_as_saved():
    e2e.need_display()
    for version, big, rate in ((902, False, 0.0), (902, True, -0.0), (900, False, 1e-38)):
        first, second = open_and_save(big, version, again=True, trim_rate=rate)
        assert first == second, "rate %r: %s" % (rate, first_difference(first, second))
        for trim in (b"_elev_trim_time", b"_ailn_trim_time", b"_rudd_trim_time"):
            line = first[first.index(b"\r\nP acf/" + trim + b" "):][:60]
            assert line.startswith(b"\r\nP acf/" + trim + b" 99.900001526\r\n"), (line, rate)
        assert not re.search(rb" -?(nan|inf)\r\n", first), "a number that is not finite was saved"


if __name__ == "__main__":
    e2e.run_tests([test_an_old_aircraft_is_saved_as_a_text_file,
                   test_a_saved_old_aircraft_reopens_as_it_was_saved,
                   test_trim_rates_of_0_open_without_damage_and_reopen_as_saved])
