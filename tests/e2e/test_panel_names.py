"""A name longer than the panel editor's hierarchy cell keeps (19 bytes),
pasted into the cell on the real window: the cell takes the whole characters
that fit, never part of one, the instrument is renamed so, and Ctrl+S writes that name
in the aircraft's 2-D panel.  Thai letters with their vowel and tone marks,
a family of emoji joined by zero-width joiners and Korean syllables each
cross the 19th byte; the name written is checked as bytes, and the file
reopens without a damage alert."""
import os
import subprocess
import sys
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Names/Names.acf"
# The hierarchy's first row, its name column (window pixels, y from the
# top, with the default screen settings), and the Panel menu's first item.
NAME_CELL = (850, 62)
PANEL_2D_ITEM_Y = 26

xdotool = e2e.xdotool

ADULT = "\u0e1c\u0e39\u0e49\u0e43\u0e2b\u0e0d\u0e48"  # 21 bytes: four characters of 9, 3, 3 and 6
FAMILY = "\U0001F468\u200d\U0001F469\u200d\U0001F467"  # 18 bytes, one character
NAMES = [
    # (pasted, kept)
    (ADULT + ADULT, ADULT[:5]),
    ("XA" + FAMILY, "XA"),
    ("\ud55cX " + "\ube44" * 5, "\ud55cX " + "\ube44" * 4),
]


def with_knob(good):
    knob = (b"#Insts 0, parent=0, ins_type=796\r\ngen_rotary knob\r\n  POS 200.000000 150.000000\r\n"
            b"  DATAREF sim/test/knob\r\n  LIGHT_MODE MECHANICAL\r\n  LIGHT_RHEOSTAT 0\r\n\r\n")
    assert b"PANEL_2D_BEGIN\r\n" in good
    return good.replace(b"PANEL_2D_BEGIN\r\n", b"PANEL_2D_BEGIN\r\n" + knob, 1)


def knob_name(data):
    """The name of the one rotary knob of the 2-D panel, as bytes."""
    section = data[data.index(b"PANEL_2D_BEGIN"):data.index(b"PANEL_2D_END")]
    lines = [l for l in section.split(b"\r\n") if l.startswith(b"gen_rotary ")]
    assert len(lines) == 1, section[:400]
    return lines[0][len(b"gen_rotary "):]


def log_text(root):
    return root.read("Log.txt").decode("utf-8", "replace") if os.path.exists(root.file("Log.txt")) else ""


def drawn(p):
    """The lines of text the last frame drew."""
    return [line.split(" ", 10)[10] for line in e2e.trace_lines(p) if line.startswith("drawn ")]


def rename_by_paste(p, wid, root, name, kept):
    """The knob's row selected, its name cell edited by a double click, the
    clipboard's name pasted over the whole text, the cell seen holding what
    it keeps of it, and Return."""
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "0", "-quiet"],
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=e2e.env_for_program(folder=root.tmp))
    try:
        clip.stdin.write(name.encode())
        clip.stdin.close()

        def held():
            r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                               env=e2e.env_for_program(folder=root.tmp))
            return r.stdout == name.encode()
        e2e.wait_until("the clipboard to hold the name", held)
        xdotool("mousemove", "--window", str(wid), *map(str, NAME_CELL))
        e2e.wait_frame(p)
        xdotool("click", "--window", str(wid), "1")
        e2e.wait_frame(p)
        # A hand's pause, counted in frames: the next two clicks make a
        # double click of their own, not one with the first.
        since = time.monotonic()
        while time.monotonic() - since < 0.6:
            e2e.wait_frame(p)
        xdotool("click", "--window", str(wid), "--repeat", "2", "--delay", "80", "1")
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "ctrl+v")
        # The paste is taken in a later frame than the key that asked for it.
        e2e.wait_until("the pasted name in the cell, as much as it keeps",
                       lambda: kept in drawn(p) and name not in drawn(p))
        # Return ends the edit before the key after it (the save) acts.
        xdotool("key", "--window", str(wid), "Return")
    finally:
        clip.terminate()
        clip.wait()


def test_a_long_name_in_the_hierarchy_cell_keeps_whole_characters():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(os.path.dirname(root.file(REL)), exist_ok=True)
        with open(root.file(REL), "wb") as f:
            f.write(with_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.settle(p, wid)
        titles = e2e.title_centres(root.keep_screenshot(wid, "panel_names_bar.png"))
        e2e.drag_pick(p, wid, (titles["Panel"], 9), (titles["Panel"], PANEL_2D_ITEM_Y))
        e2e.wait_window(p, 602)
        e2e.wait_frame(p)
        for pasted, kept in NAMES:
            rename_by_paste(p, wid, root, pasted, kept)
            before = os.stat(root.file(REL)).st_mtime_ns
            xdotool("key", "--window", str(wid), "ctrl+s")
            e2e.wait_until("the aircraft saved", lambda: os.stat(root.file(REL)).st_mtime_ns != before)
            # The new aircraft's design checks (its Vne of 0) bring up an
            # alert after the save: Return answers it.
            if e2e.window_after(p, os.stat(root.file(REL)).st_mtime_ns) == e2e.ALERT_WINDOW:
                xdotool("key", "--window", str(wid), "Return")
                e2e.wait_window(p, 602)
            e2e.wait_frame(p)
            written = knob_name(root.read(REL))
            assert written == kept.encode(), (written, kept.encode(), pasted.encode())
            written.decode("utf-8")  # whole characters only
        e2e.end_without_saving(p, wid)
        # The program's own file reopens without a word of damage.
        os.remove(root.file("Log.txt"))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL])
        e2e.settle(p, wid)
        assert "This aircraft file is damaged!" not in log_text(root), log_text(root)[-2000:]
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_long_name_in_the_hierarchy_cell_keeps_whole_characters])
