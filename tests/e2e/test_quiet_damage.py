"""Damage that takes a closer look to find: a line of the 2-D panel replaced
by other bytes, a zeroed stretch of property lines ending on a line start,
a file that ends right after its properties or right after its 2-D panel
(the program's writer always goes on to both panels), one cut inside the
word that begins its properties, one without a properties section, one
whose 3-D panel comes before its 2-D panel, one whose 3-D panel comes
twice, one with a line after its last section, one with text after the
word that begins its 2-D panel, a version-1002 file that
ends after its 2-D panel, and an old binary aircraft whose last property
line is cut.  Each opens with one "This
aircraft file is damaged!" alert, answered with a click on "Understood";
then Ctrl+S and Quit with Save (the stand-in program changed_aircraft_probe
marks the aircraft changed) each bring up the save dialog, the damaged file
is chosen there and "Don't Replace" is clicked: the file stays byte for byte
as it was (checksums), also after the program ends without saving."""
import os
import sys

import frambeck_e2e as e2e
from test_damaged_aircraft import (DAMAGED_TITLE, PROBE, close_without_saving, ctrl_s, digest, keep_it_and_cancel,
                                   log_count, quit_with_save, write)
from test_old_aircraft import PANELS, old_aircraft

BUILT_ROOT = sys.argv[1]


def quiet_damage(good):
    """The bytes of each quieter kind of damage, made from the program's own
    file (and an old binary aircraft whose last property line is cut)."""
    files = {}
    # The first 2-D instrument line (or, in an empty panel, the section's
    # first line) replaced by bytes that begin no line of panel text.
    start = good.index(b"PANEL_2D_BEGIN\r\n") + len(b"PANEL_2D_BEGIN\r\n")
    comment = good.find(b"#Insts", start, good.index(b"PANEL_2D_END"))
    if comment >= 0:
        line = good.index(b"\r\n", comment) + 2
        panel_line = good[:line] + b"\x81\xfe~~" + good[good.index(b"\r\n", line):]
    else:
        panel_line = good[:start] + b"\x81\xfe~~\r\n" + good[start:]
    files["Aircraft/Quiet/PanelLine.acf"] = panel_line
    # Zero bytes over two property lines, ending where the next one starts.
    first = good.index(b"\r\nP acf/_Vne_kts ") + 2
    end = good.index(b"\r\n", good.index(b"\r\n", first) + 2) + 2
    files["Aircraft/Quiet/Zeroed.acf"] = good[:first] + bytes(end - first) + good[end:]
    after_props = good.index(b"PROPERTIES_END\r\n") + len(b"PROPERTIES_END\r\n")
    files["Aircraft/Quiet/EndsAfterProperties.acf"] = good[:after_props]
    after_2d = good.index(b"PANEL_2D_END\r\n") + len(b"PANEL_2D_END\r\n")
    files["Aircraft/Quiet/EndsAfter2D.acf"] = good[:after_2d]
    begin, panel_2d, panel_3d = (good.index(b"PROPERTIES_BEGIN"), good.index(b"PANEL_2D_BEGIN"),
                                 good.index(b"PANEL_3D_BEGIN"))
    files["Aircraft/Quiet/CutInsideBegin.acf"] = good[:begin + 5]
    files["Aircraft/Quiet/NoProperties.acf"] = good[:begin] + good[panel_2d:]
    files["Aircraft/Quiet/ThreeDFirst.acf"] = good[:panel_2d] + good[panel_3d:] + good[panel_2d:panel_3d]
    files["Aircraft/Quiet/ThreeDTwice.acf"] = good + good[panel_3d:]
    files["Aircraft/Quiet/LineAfterEnd.acf"] = good + b"P acf/_Vne_kts 1.0\r\n"
    files["Aircraft/Quiet/TextAfterWord.acf"] = good.replace(b"PANEL_2D_BEGIN\r\n", b"PANEL_2D_BEGIN left over\r\n")
    files["Aircraft/Quiet/Version1002EndsAfter2D.acf"] = good[:panel_3d].replace(b"1004 version", b"1002 version", 1)
    old = old_aircraft(False, 1001, PANELS)
    assert old.endswith(b"Turn\\nme\r\n")
    files["Aircraft/Quiet/OldCutLine.acf"] = old[:-4]
    return files


def click_alert_button(p, wid, caption):
    """Clicks the button with this caption on the alert screen (420 x 260
    content points centred on the 1024 x 768 client)."""
    w, h = 420, 260
    ox, oy = (1024 - w) // 2, (768 - h) // 2
    button = [r for r in e2e.trace_rows(p, "button") if r[2] == caption][0]
    x, y = ox + button[0], 767 - (oy + button[1])
    e2e.hand_click(p, wid, int(x), int(y), settle=False)


def told_and_kept(root, rel, data, told=None):
    """The damaged file opened at start-up: its alert, answered with the
    mouse, told once (its log line holding told); Ctrl+S and Quit with Save
    each ask for a name, and the file chosen there is kept byte for byte."""
    write(root, rel, data)
    sums = digest(data)
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + rel], exe=root.install(PROBE))
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    e2e.wait_frame(p)
    click_alert_button(p, wid, "Understood")
    e2e.wait_window(p, 0)
    e2e.wait_until("the damage alert in the log", lambda: log_count(root, DAMAGED_TITLE) > 0)
    assert log_count(root, DAMAGED_TITLE) == 1, "%s: the damage was told %d times" % (
        rel, log_count(root, DAMAGED_TITLE))
    if told:
        assert log_count(root, told) > 0, (rel, told, root.read("Log.txt")[-3000:])

    # Ctrl+S asks for a name; the damaged file chosen there is kept by
    # "Don't Replace".
    ctrl_s(p, wid)
    keep_it_and_cancel(p, wid)
    assert digest(root.read(rel)) == sums, "Ctrl+S wrote %s" % rel

    # Quit with Save goes the same way.
    quit_with_save(p, wid)
    keep_it_and_cancel(p, wid)
    assert p.poll() is None, "the Quit went on without the save"
    assert digest(root.read(rel)) == sums, "Quit with Save wrote %s" % rel

    close_without_saving(p, wid)
    assert digest(root.read(rel)) == sums, "%s changed" % rel
    assert not os.path.exists(root.file("Untitled.acf"))


def test_quieter_damage_is_told_and_kept_by_ctrl_s_and_quit_with_save():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        damaged = quiet_damage(e2e.new_aircraft_text(root))
        os.remove(root.file("Untitled.acf"))
        for rel, data in damaged.items():
            told_and_kept(root, rel, data)
    finally:
        root.cleanup()


def with_lights_and_instruments(good, count=b"5", size=b"1.000000"):
    """The program's own file with five lights listed under a count line, and
    three 2-D panel instruments, the second of this size."""
    lights = b"".join(b"P _lite/%d/_index %d\r\nP _lite/%d/_dist 2.5\r\n" % (i, i, i) for i in range(5))
    count_line = b"P _lite/count %s\r\n" % count if count is not None else b""
    text = good.replace(b"P _lite/count 0\r\n", b"")
    begin = text.index(b"PROPERTIES_BEGIN\r\n") + len(b"PROPERTIES_BEGIN\r\n")
    text = text[:begin] + count_line + lights + text[begin:]
    panel = b"".join(b"but_nav_light n%d\r\nPOS %d.000000 100.000000\r\nSIZE %s\r\n" % (
        i, 100 * i, size if i == 1 else b"1.000000") for i in range(3))
    at = text.index(b"PANEL_2D_BEGIN\r\n") + len(b"PANEL_2D_BEGIN\r\n")
    return text[:at] + panel + text[at:]


def test_counts_and_sizes_the_aircraft_cannot_keep_are_told_and_kept():
    """Lights listed past their count, a negative count, a count that is no
    number, an instrument size of inf, -inf or nan: each is told when the
    file opens and the file is kept.  The program's own file, whose lists
    count more than they list (engines, weapons), and the same file with its
    lights and instruments whole, open without an alert."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        good = e2e.new_aircraft_text(root)
        os.remove(root.file("Untitled.acf"))
        assert b"P _engn/count 8\r\n" in good and b"P _engn/1/" not in good
        assert b"P _lite/count 0\r\n" in good
        for rel, data in (("Aircraft/Whole/Own.acf", good),
                          ("Aircraft/Whole/Lights.acf", with_lights_and_instruments(good))):
            write(root, rel, data)
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + rel])
            e2e.settle(p, wid)
            assert e2e.close(p, wid) == 0
            assert log_count(root, DAMAGED_TITLE) == 0, (rel, root.read("Log.txt")[-3000:])
        damaged = {
            "Aircraft/Counts/PastCount.acf": (with_lights_and_instruments(good, b"2"),
                                              "names an entry past its count (_lite/count 2)"),
            "Aircraft/Counts/Negative.acf": (with_lights_and_instruments(good, b"-3"),
                                             "the count _lite/count is -3, below 0"),
            "Aircraft/Counts/NoNumber.acf": (with_lights_and_instruments(good, b"five"),
                                             'the count _lite/count is "five", not a whole number'),
            "Aircraft/Sizes/Inf.acf": (with_lights_and_instruments(good, size=b"inf"), "of its 2-D panel is damaged"),
            "Aircraft/Sizes/MinusInf.acf": (with_lights_and_instruments(good, size=b"-inf"),
                                            "of its 2-D panel is damaged"),
            "Aircraft/Sizes/NaN.acf": (with_lights_and_instruments(good, size=b"nan"), "of its 2-D panel is damaged"),
        }
        for rel, (data, told) in damaged.items():
            told_and_kept(root, rel, data, told)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_quieter_damage_is_told_and_kept_by_ctrl_s_and_quit_with_save,
                   test_counts_and_sizes_the_aircraft_cannot_keep_are_told_and_kept])
