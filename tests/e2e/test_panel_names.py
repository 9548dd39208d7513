"""A name longer than the panel editor's hierarchy cell keeps (19 bytes),
pasted into the cell on the real window: the cell takes the whole characters
that fit, never part of one, the instrument is renamed so, and Ctrl+S writes that name
in the aircraft's 2-D panel.  Thai letters with their vowel and tone marks,
a family of emoji joined by zero-width joiners and Korean syllables each
cross the 19th byte; the name written is checked as bytes, and the file
reopens without a damage alert."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Names/Names.acf"

xdotool = e2e.xdotool

ADULT = "\u0e1c\u0e39\u0e49\u0e43\u0e2b\u0e0d\u0e48"  # 21 bytes: four characters of 9, 3, 3 and 6
FAMILY = "\U0001F468\u200d\U0001F469\u200d\U0001F467"  # 18 bytes, one character
NAMES = [
    # (pasted, kept)
    (ADULT + ADULT, ADULT[:5]),
    ("XA" + FAMILY, "XA"),
    ("\ud55cX " + "\ube44" * 5, "\ud55cX " + "\ube44" * 4),
]


def log_text(root):
    return root.read("Log.txt").decode("utf-8", "replace") if os.path.exists(root.file("Log.txt")) else ""


def rename_by_paste(p, wid, root, name, kept):
    """The knob's row selected, its name cell edited by a double click, the
    clipboard's name pasted over the whole text, the cell seen holding what
    it keeps of it, and Return."""
    with e2e.clipboard_holding(root, name):
        e2e.double_click_to_edit(p, wid, e2e.HIERARCHY_NAME_CELL)
        xdotool("key", "--window", str(wid), "ctrl+v")
        # The paste is taken in a later frame than the key that asked for it.
        e2e.wait_until("the pasted name in the cell, as much as it keeps",
                       lambda: kept in e2e.drawn_texts(p) and name not in e2e.drawn_texts(p))
        # Return ends the edit before the key after it (the save) acts.
        xdotool("key", "--window", str(wid), "Return")


def test_a_long_name_in_the_hierarchy_cell_keeps_whole_characters():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(REL, e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.settle(p, wid)
        e2e.open_panel_2d_editor(p, wid, root, "panel_names_bar.png")
        for pasted, kept in NAMES:
            rename_by_paste(p, wid, root, pasted, kept)
            written = e2e.rotary_knob_name(e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR))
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
