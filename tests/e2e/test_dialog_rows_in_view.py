"""The open and save dialog shows the row it acts on, read from the rows the
control trace lists (only rows inside the list are traced): File > Open in
a folder of 500 aircraft with the 378th open shows that one highlighted; in
a tree 40 folders deep, Save As shows the folder it writes into and the
file it offers to write over, and Open shows the file it opens and its
folder.  Past the levels that still indent, each row shows its level in
front of its icon, so that a folder's child never looks like its sibling:
no two rows of different levels look alike (the same place and the same
level shown), and the level shown is drawn (ink in the indent)."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
OPEN_WINDOW, SAVE_WINDOW = 999, 1000
DIALOG = (1000, 760)
# The File menu's title and its entries "Open..." and "Save As...".
FILE_TITLE = (19, 9)
OPEN_ITEM = (20, 38)
SAVE_AS_ITEM = (20, 62)
DEPTH = 40

xdotool = e2e.xdotool


def rows(p):
    """(x, y, is_folder, highlighted, level shown or 0, caption) of the list
    rows of the last control trace."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "row":
            out.append((float(f[1]), float(f[2]), f[5] == "1", f[6] == "1", int(float(f[7])),
                        f[10] if len(f) > 10 else ""))
    return out


def dialog(p, wid, item, window):
    """Opens the dialog of a File menu item; returns once it has been drawn."""
    e2e.drag_pick(p, wid, FILE_TITLE, item)
    e2e.wait_window(p, window)
    e2e.wait_frame(p)


def leave(p, wid):
    xdotool("key", "--window", str(wid), "Escape")
    e2e.settle(p, wid)


def start(root, rel):
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + rel])
    e2e.settle(p, wid)
    return p, wid


def test_open_shows_the_open_aircraft_in_a_folder_of_500():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        names = ["Variant %03d.acf" % i for i in range(500)]
        opened = "Aircraft/Fleet/" + names[377]
        root.write(opened, e2e.made_new_aircraft_text(BUILT_ROOT))
        for name in names:
            if name != names[377]:
                os.link(root.file(opened), root.file("Aircraft/Fleet/" + name))
        p, wid = start(root, opened)
        dialog(p, wid, OPEN_ITEM, OPEN_WINDOW)
        shown = rows(p)
        lit = [r[5] for r in shown if r[3] and not r[2]]
        assert lit == [names[377]], "the open aircraft is not among the rows shown: %s .. %s" % (
            shown[0][5], shown[-1][5])
        leave(p, wid)
        assert e2e.close(p, wid) == 0
    finally:
        root.cleanup()


def test_a_tree_40_folders_deep_shows_what_save_as_and_open_act_on_and_every_level_apart():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # Named by their level ("Aircraft" is level 1).
        levels = ["Level %02d" % n for n in range(2, DEPTH + 2)]
        rel = "Aircraft/" + "".join(name + "/" for name in levels) + "Deep.acf"
        root.write(rel, e2e.made_new_aircraft_text(BUILT_ROOT))
        p, wid = start(root, rel)

        dialog(p, wid, SAVE_AS_ITEM, SAVE_WINDOW)
        shown = rows(p)
        assert [r[5] for r in shown if r[3] and r[2]] == [levels[-1]], "the folder Save writes into: %r" % shown
        assert "Deep.acf" in [r[5] for r in shown if not r[2]], "the file Save offers to replace: %r" % shown
        leave(p, wid)

        dialog(p, wid, OPEN_ITEM, OPEN_WINDOW)
        shown = rows(p)
        root.keep_screenshot(wid, "open_dialog_40_levels.png")
        shot = os.path.join(root.tmp, "open_dialog_40_levels.png")
        assert [r[5] for r in shown if r[3] and not r[2]] == ["Deep.acf"], "the file Open opens: %r" % shown
        assert levels[-1] in [r[5] for r in shown if r[2]], "the folder of the file Open opens: %r" % shown

        # Every level of the tree has a row of its own look: its place and
        # the level it shows.  A folder's level is its count of folders from
        # the root folder; a file's is one more than its folder's.
        look_of_level = {}
        for x, y, is_folder, lit, mark, caption in shown:
            if caption in levels:
                level = levels.index(caption) + 2
            elif caption == "Deep.acf":
                level = DEPTH + 2
            else:
                continue
            look_of_level.setdefault((x, mark), set()).add(level)
        alike = {look: lv for look, lv in look_of_level.items() if len(lv) > 1}
        assert not alike, "rows of different levels drawn alike (place, level shown): %r" % alike
        assert len(look_of_level) >= DEPTH - 2, "too few levels in the list: %r" % look_of_level
        # A level shown is drawn: ink in the indent, left of the row's icon.
        s = e2e.Screen(shot, DIALOG)
        marked = [r for r in shown if r[4]]
        assert marked, "no row shows its level"
        for x, y, is_folder, lit, mark, caption in marked:
            assert s.ink(int(x) - 45, int(x) - 18, int(y) - 1, int(y) + 9) > 3, "no level drawn in front of %r" % caption
        leave(p, wid)
        assert e2e.close(p, wid) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_open_shows_the_open_aircraft_in_a_folder_of_500,
                   test_a_tree_40_folders_deep_shows_what_save_as_and_open_act_on_and_every_level_apart])
