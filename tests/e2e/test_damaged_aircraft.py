"""Damaged aircraft files opened in the program: one cut short inside its
properties (as a copy that stopped or a full disk leaves it) and one with a
line inside its properties that is not a property line, and one that holds
more lights than the program holds.  Each opens with one
"This aircraft file is damaged!" alert and without a file of its own, so
Ctrl+S brings up the save dialog: the damaged file, chosen there, is replaced
only when the question is answered "Replace" with the mouse; "Don't Replace"
and Escape leave it byte for byte as it was (checksums).  Quit with Save, on
a damaged aircraft marked changed (the stand-in program
changed_aircraft_probe marks it, as a click in a design window does), goes
through the same dialog and question and leaves the file as it was too
(test_quiet_damage.py does the same for the kinds of damage that take a
closer look to find)."""
import hashlib
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "changed_aircraft_probe")
CUT = "Aircraft/Cut/Cut.acf"
BAD_LINE = "Aircraft/BadLine/BadLine.acf"
DAMAGED_TITLE = "This aircraft file is damaged!"

xdotool = e2e.xdotool


def digest(data):
    return hashlib.sha256(data).hexdigest()


def damaged_files(good):
    """The bytes of each damaged file: the aircraft cut inside a property
    line, and the aircraft with a byte that no property line begins with."""
    at = good.index(b"\r\nP acf/_m_max ") + 2
    bad_line = good[:at] + b"\x01" + good[at + 1:]
    return {CUT: good[:at + 9], BAD_LINE: bad_line}


def write(root, rel, data):
    os.makedirs(os.path.dirname(root.file(rel)), exist_ok=True)
    with open(root.file(rel), "wb") as f:
        f.write(data)


def log_count(root, text):
    if not os.path.exists(root.file("Log.txt")):
        return 0
    return root.read("Log.txt").decode("utf-8", "replace").count(text)


def answer_damage_alert(p, wid, root):
    """The damage alert stands and Return answers it; the log, which each
    start of the program begins afresh and which takes each alert once it
    is answered, then holds it once."""
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    e2e.settle(p, wid)
    e2e.wait_until("the damage alert in the log", lambda: log_count(root, DAMAGED_TITLE) > 0)
    assert log_count(root, DAMAGED_TITLE) == 1, "the damage was told more than once"


def choose_the_damaged_file(p, wid, answer):
    """With the save dialog up: Return takes the name it offers (the
    damaged file), and the replace question is answered with the mouse."""
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_window(p, e2e.QUESTION)
    e2e.wait_frame(p)
    e2e.click_question_button(p, wid, answer)


def keep_it_and_cancel(p, wid):
    """With the save dialog up: the damaged file chosen there, "Don't
    Replace" clicked, and Escape in the dialog that comes back."""
    choose_the_damaged_file(p, wid, "Don't Replace")
    e2e.wait_window(p, e2e.SAVE_DIALOG)
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Escape")
    e2e.settle(p, wid)


def quit_with_save(p, wid):
    """Quit asks whether to save; "Save" clicked brings up the save dialog."""
    e2e.send_close_request(wid)
    e2e.wait_window(p, e2e.QUESTION)
    e2e.wait_frame(p)
    e2e.click_question_button(p, wid, "Save")
    e2e.wait_window(p, e2e.SAVE_DIALOG)


def ctrl_s(p, wid):
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")
    e2e.wait_window(p, e2e.SAVE_DIALOG)


def close_without_saving(p, wid):
    e2e.send_close_request(wid)
    e2e.wait_until("the program to end or ask", lambda: p.poll() is not None or e2e.trace_window(p) == e2e.QUESTION)
    if p.poll() is None:
        e2e.wait_frame(p)
        e2e.answer_dont_save(p, wid)
    assert e2e.wait_exit(p) == 0


def test_ctrl_s_on_a_damaged_aircraft_replaces_its_file_only_when_asked_to():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        damaged = damaged_files(e2e.new_aircraft_text(root))
        os.remove(root.file("Untitled.acf"))
        for rel, data in damaged.items():
            write(root, rel, data)
            sums = digest(data)
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + rel])
            answer_damage_alert(p, wid, root)

            # Ctrl+S asks for a name; Escape there writes nothing.
            ctrl_s(p, wid)
            e2e.wait_frame(p)
            xdotool("key", "--window", str(wid), "Escape")
            e2e.settle(p, wid)
            assert digest(root.read(rel)) == sums, "Ctrl+S wrote %s without a name" % rel

            # The damaged file chosen: "Don't Replace" brings the dialog
            # back; Escape there.
            ctrl_s(p, wid)
            keep_it_and_cancel(p, wid)
            assert digest(root.read(rel)) == sums, "%s was written after Don't Replace" % rel
            assert not os.path.exists(root.file("Untitled.acf"))

            # "Replace": the user's answer, and the file is written.
            before = os.stat(root.file(rel)).st_mtime_ns
            ctrl_s(p, wid)
            choose_the_damaged_file(p, wid, "Replace")
            e2e.wait_until("%s to be written" % rel, lambda: os.stat(root.file(rel)).st_mtime_ns != before)
            e2e.settle(p, wid)
            written = root.read(rel)
            assert digest(written) != sums and written.endswith(b"PANEL_3D_END\r\n"), "not a whole aircraft"
            close_without_saving(p, wid)
    finally:
        root.cleanup()


def test_quit_with_save_leaves_a_damaged_aircraft_file_as_it_was():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        damaged = damaged_files(e2e.new_aircraft_text(root))
        os.remove(root.file("Untitled.acf"))
        write(root, CUT, damaged[CUT])
        sums = digest(damaged[CUT])
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + CUT], exe=root.install(PROBE))
        answer_damage_alert(p, wid, root)

        # Quit asks; "Save" goes to the save dialog, the damaged file is
        # chosen and not replaced, and Escape in the dialog that comes back
        # cancels the Quit.
        quit_with_save(p, wid)
        keep_it_and_cancel(p, wid)
        assert p.poll() is None, "the Quit went on without the save"
        assert digest(root.read(CUT)) == sums, "Quit with Save wrote the damaged file"

        close_without_saving(p, wid)
        assert digest(root.read(CUT)) == sums, "the damaged file changed"
        assert not os.path.exists(root.file("Untitled.acf"))
    finally:
        root.cleanup()


def with_lights(good, count):
    """The aircraft with count lights, each of its own type, in place of its
    own lights."""
    lines = [line for line in good.split(b"\r\n") if not line.startswith(b"P _lite/")]
    begin = lines.index(b"PROPERTIES_BEGIN") + 1
    types = [b"landing", b"taxi", b"spot", b"generic", b"strobe"]
    lights = [b"P _lite/count %d" % count] + [b"P _lite/%d/_lite_type %s" % (i, types[i % 5]) for i in range(count)]
    return b"\r\n".join(lines[:begin] + lights + lines[begin:])


def test_an_aircraft_with_more_lights_than_the_program_holds_is_told_and_kept():
    """An aircraft holding 70,000 lights, more than the program holds: it
    opens with the damage alert, which says which list, how many it holds
    and how many were read; Ctrl+S brings up the save dialog in place of
    writing the part read over the file, and the file stays byte for byte
    as it was."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        rel = "Aircraft/Lights/Lights.acf"
        data = with_lights(e2e.made_new_aircraft_text(BUILT_ROOT), 70000)
        write(root, rel, data)
        sums = digest(data)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + rel])
        e2e.settle(p, wid)

        # Ctrl+S asks for a name (it does not write the part read over the
        # file); Escape there writes nothing.
        xdotool("mousemove", "--window", str(wid), "500", "300")
        xdotool("key", "--window", str(wid), "ctrl+s")
        e2e.wait_until("the save dialog or a write", lambda: e2e.trace_window(p) == e2e.SAVE_DIALOG or
                       digest(root.read(rel)) != sums)
        assert digest(root.read(rel)) == sums, "Ctrl+S wrote the 10,000 lights read over the file of 70,000"
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.settle(p, wid)
        close_without_saving(p, wid)
        assert digest(root.read(rel)) == sums, "the file of 70,000 lights changed"
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert log.count(DAMAGED_TITLE) == 1, log[-3000:]
        assert "It holds 70000 lights, more than the 10000 this program can hold, so only the first 10000 were " \
               "read." in log, log[-3000:]
    finally:
        root.cleanup()

def test_an_aircraft_the_start_up_cannot_reopen_is_told():
    """The aircraft to reopen at start-up cannot be opened: an old binary
    file cut inside its blocks gets the alert File > Open gives it (saying it
    was cut short), a stored path longer than the program's paths an alert
    that says why it was passed over.  Each stands once the window draws,
    Return answers it, the program goes on with a new aircraft and the file
    stays as it was."""
    from test_old_aircraft import PANELS, old_aircraft
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        good = e2e.new_aircraft_text(root)
        os.remove(root.file("Untitled.acf"))
        long_rel = "Aircraft/" + "a" * 200 + "/" + "b" * 200 + "/" + "c" * 90 + ".acf"
        cases = [("Aircraft/Old/Cut.acf", old_aircraft(False, 1001, PANELS)[:9000],
                  "| I could not open this airplane!", "it was cut short"),
                 (long_rel, good, "| I could not reopen the aircraft you had open last!",
                  "| It is too long: its 505 characters take 505 bytes, and a path may take at most 499")]
        for rel, data, title, why in cases:
            write(root, rel, data)
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + rel])
            e2e.wait_window(p, e2e.ALERT_WINDOW)
            e2e.wait_frame(p)
            xdotool("key", "--window", str(wid), "Return")
            e2e.wait_window(p, 0)
            e2e.wait_until("the alert in the log", lambda: log_count(root, title) > 0)
            log = root.read("Log.txt").decode("utf-8", "replace")
            assert log.count(title) == 1 and why in log, log[-3000:]
            close_without_saving(p, wid)
            assert digest(root.read(rel)) == digest(data), rel[:60] + " changed"
            assert not os.path.exists(root.file("Untitled.acf"))
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_ctrl_s_on_a_damaged_aircraft_replaces_its_file_only_when_asked_to,
                   test_quit_with_save_leaves_a_damaged_aircraft_file_as_it_was,
                   test_an_aircraft_the_start_up_cannot_reopen_is_told,
                   test_an_aircraft_with_more_lights_than_the_program_holds_is_told_and_kept])
