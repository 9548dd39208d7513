"""An old binary aircraft (version 902) opened at start-up and saved with
Ctrl+S becomes a version-1004 text file; its big-endian twin gives the same
bytes.  The fixture is written here at the old format's offsets."""
import os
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


def old_aircraft(big):
    fixed = bytearray(FIXED)
    put(fixed, 155092, "i", 0)            # _cockpit_obj_flags
    put(fixed, 152416, "f", 8.0)          # _min_n1
    put(fixed, 136344, "f", 10000000.0)   # _m_jett
    put(fixed, 1012, "8s", b"N902OLD")    # _tailnum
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
    insts = []
    for i in range(800):
        r = bytearray(1424)
        put(r, 1024, "i", -1)
        insts.append(r)
    r = insts[0]
    put(r, 1024, "i", 796)   # type
    put(r, 1028, "f", 1.0)   # size
    put(r, 928, "f", 2.0)    # value scale
    put(r, 932, "f", 1.0)    # value offset
    put(r, 920, "i", 5)      # digits

    out = (b"a" if big else b"i") + struct.pack(">i" if big else "<i", 902)
    out += emit(fixed, big, FIXED_TEXTS)
    out += b"".join(emit(x, big, []) for x in engines)
    out += b"".join(emit(x, big, WING_TEXTS) for x in wings)
    out += b"".join(emit(x, big, []) for x in parts)
    out += b"".join(emit(x, big, []) for x in gear)
    out += b"".join(emit(x, big, ATTACH_TEXTS) for x in attach)        # weapon attachments
    out += b"".join(emit(x, big, []) for x in doors)
    out += b"".join(emit(x, big, ATTACH_TEXTS) for x in attach)        # object attachments
    out += b"".join(emit(x, big, SLIDER_TEXTS) for x in sliders)
    out += b"".join(emit(x, big, INST_TEXTS, True) for x in insts)
    return out


def open_and_save(big):
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(root.file("Aircraft/Old"), exist_ok=True)
        with open(root.file(OLD), "wb") as f:
            f.write(old_aircraft(big))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + OLD])
        # The design checks of the converted aircraft may bring up alerts.
        e2e.settle(p, wid)
        saved = e2e.save_with_ctrl_s(p, root, wid, OLD)
        assert e2e.close(p, wid) == 0
        return saved
    finally:
        root.cleanup()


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


if __name__ == "__main__":
    e2e.run_tests([test_an_old_aircraft_is_saved_as_a_text_file])
