"""Every menu item that edits the aircraft or the weapon marks it changed,
so that the window's close button asks before the edit is lost.

The items come from the program's own menu file: each one is either an
edit, walked here, or listed below as no edit with the reason; an item
that is neither fails the test until it is placed.  One program runs an
aircraft whose bodies are uneven (so that each smoothing changes them) and
that passes the design checks (so that a save clears the changed mark).
For each aircraft edit, picked with the mouse from its menu: the close
button must bring up "Save changes to ... first?"; Cancel keeps the program,
and Ctrl+S saves the edit, which must write other bytes than before it
(the item did edit the aircraft) and leaves the aircraft unchanged for the
next item.  The weapon's edits come last: each must bring up the weapon's
question (and not the aircraft's, which the saves left unchanged); the
first is answered Cancel and then Don't Save at File > New's question,
which leaves a new weapon, the second Don't Save, and the program ends.
An item that quits without asking is noted, the program started again, and
the walk goes on, so that a failure names every item that forgot."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Marks/Plane.acf"
MENU_FILE = "Resources/menus/English/Frambeck.txt"
NEW_WEAPON = "New Weapon"

# The menu items that edit: the aircraft's bodies, and the edited weapon's.
AIRCRAFT_EDITS = {1500, 1501, 1502, 1503, 1506, 1507, 1508, 1509}
WEAPON_EDITS = {1504, 1510}

# The items that edit neither, with the reason.
NO_EDIT = {
    0: "the about screen",
    300: "New asks first and then makes an aircraft with no edit",
    301: "Open asks first and then reads an aircraft",
    303: "Save writes the aircraft",
    304: "Save As writes the aircraft under a name chosen",
    306: "Quit asks first",
    1200: "the preview's view point", 1201: "the preview's view point", 1202: "the preview's view point",
    1203: "the preview's view point", 1204: "the preview's view point",
    1206: "the preview's attitude", 1207: "the preview's attitude", 1208: "the preview's attitude",
    1209: "the preview's attitude",
    1211: "moves the preview", 1212: "moves the preview", 1213: "moves the preview", 1214: "moves the preview",
    1216: "moves the preview", 1217: "moves the preview", 1218: "moves the preview", 1219: "moves the preview",
    1221: "zooms the preview", 1222: "zooms the preview", 1224: "zooms the preview", 1225: "zooms the preview",
    1227: "spins the preview", 1228: "spins the preview",
    1512: "a preference: the preview moves the controls",
    1513: "how the preview draws", 1514: "how the preview draws",
    1516: "reads the textures again", 1517: "reads the cockpit object again",
    1518: "writes paint outlines beside the aircraft, not the aircraft",
    1519: "rewrites the paint images, not the aircraft",
    1521: "opens and saves every aircraft after asking about this one",
    1523: "exports an object file", 1524: "exports object files",
    1528: "the Keys window: key bindings, not the aircraft",
}


def shows_a_page(code):
    """The design windows (600 to 912): showing a page never changes the
    aircraft."""
    return 600 <= code <= 912


def menu_items(root):
    """(menu title, code, caption, y) of every item of the menu file, y being
    the item's height on screen: the first 26 points below the top, each
    item 12 points, each separator 2."""
    lines = root.read(MENU_FILE).decode("utf-8").replace("\r\n", "\n").split("\n")[2:]
    items, title, y = [], None, 26
    for line in lines:
        line = line.strip()
        if not line:
            continue
        if line == "-":
            title = None
            continue
        code, caption = line.split(" ", 1)
        if title is None:
            title, y = caption, 26
        elif caption == "-":
            y += 2
        else:
            items.append((title, int(code), caption, y))
            y += 12
    return items


def with_values(text, values):
    """The aircraft text with each property of values (name: value text)
    set: its line changed, or added at the end of the properties when the
    file has none."""
    lines = text.split(b"\r\n")
    left = dict(values)
    for n, line in enumerate(lines):
        name = line.split(b" ")[1].decode() if line.startswith(b"P ") else None
        if name in left:
            lines[n] = ("P %s %s" % (name, left.pop(name))).encode()
    end = lines.index(b"PROPERTIES_END")
    lines[end:end] = [("P %s %s" % item).encode() for item in left.items()]
    return b"\r\n".join(lines)


# The bodies made uneven: the fuselage, the first misc body, nacelle and
# wheel fairing.
BODIES = (56, 57, 77, 85)


def uneven_aircraft():
    """A new aircraft as the program saves it, with the speed and weights
    that pass the design checks, one engine, and bodies of 4 stations of
    18 points that lie off their ellipses."""
    # A nacelle is kept only for an engine: one, with the power, speeds and
    # propeller blade the checks want.
    values = {"acf/_Vne_kts": "200.0", "acf/_m_empty": "1000.0", "acf/_m_max": "2000.0", "acf/_num_engn": "1",
              "acf/_power_max_limit": "200.0", "acf/_RSC_redline_ENGN": "2700.0",
              "acf/_RSC_idlespeed_ENGN": "600.0", "_wing/0/_semilen_SEG": "3.0"}
    for part in BODIES:
        prefix = "_part/%d/" % part
        values.update({prefix + "_part_specs_eq": "1", prefix + "_s_dim": "4", prefix + "_r_dim": "18",
                       prefix + "_part_rad": "20.0"})
        for i in range(4):
            for k in range(18):
                point = [((k * 3 + part) % 7) - 3, ((k * 5 + i + part) % 9) - 4, 5.0 * i + 0.1 * (k % 4)]
                for c in range(3):
                    values[prefix + "_geo_xyz/%d,%d,%d" % (i, k, c)] = "%.4f" % point[c]
    return with_values(e2e.made_new_aircraft_text(BUILT_ROOT), values)


class Walk:
    """The program the walk drives, started again after an item that made
    it quit without asking."""

    def __init__(self, root):
        self.root = root
        self.start()

    def start(self):
        self.p, self.wid = e2e.launch(self.root, ["--pref:_acf_path_rel=" + PLANE])
        e2e.settle(self.p, self.wid)
        bar = os.path.join(self.root.tmp, "bar.png")
        e2e.screenshot(self.wid, bar)
        self.titles = e2e.title_centres(e2e.image_pixels(bar))

    def pick(self, title, y):
        x = self.titles[title]
        e2e.drag_pick(self.p, self.wid, (x, 9), (x, y))
        e2e.wait_frame(self.p)

    def save(self):
        """Ctrl+S; waits until the aircraft's file is written.  The save
        must leave the aircraft unchanged: a design check that fails (its
        alert would come in the first frame after the write) keeps the
        changed mark, and every question after would be that edit's."""
        path = self.root.file(PLANE)
        before = os.stat(path).st_mtime_ns
        e2e.xdotool("mousemove", "--window", str(self.wid), "500", "300")
        e2e.xdotool("key", "--window", str(self.wid), "ctrl+s")
        e2e.wait_until("%s to be written" % PLANE, lambda: os.stat(path).st_mtime_ns != before)
        window = e2e.window_after(self.p, os.stat(path).st_mtime_ns)
        assert window == 0, "the save left the aircraft changed (window %r after it)" % window
        e2e.wait_frame(self.p)

    def close_asks(self):
        """The close button; the question's text, or None when the program
        ended without one."""
        e2e.send_close_request(self.wid)
        e2e.wait_until("the program to ask or end",
                       lambda: self.p.poll() is not None or e2e.question_text(self.p) is not None)
        if self.p.poll() is not None:
            return None
        e2e.wait_frame(self.p)
        return e2e.question_text(self.p)

    def pick_and_close(self, title, y, caption, forgot):
        """The item, then the close button: the question's text; or None
        when the program quit without asking, the item then put down in
        forgot and the program started again."""
        self.pick(title, y)
        asked = self.close_asks()
        if asked is None:
            forgot.append("%s > %s: the close button quit without asking" % (title, caption))
            self.start()
        return asked


def test_every_editing_menu_item_is_asked_about_at_the_close():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(PLANE, uneven_aircraft())
        items = menu_items(root)
        unplaced = [(t, code, caption) for t, code, caption, _ in items
                    if code not in AIRCRAFT_EDITS | WEAPON_EDITS and code not in NO_EDIT and not shows_a_page(code)]
        assert not unplaced, "menu items neither walked as edits nor listed as none: %r" % unplaced
        found = {code for _, code, _, _ in items}
        assert AIRCRAFT_EDITS | WEAPON_EDITS <= found, "edits not in the menus: %r" % (
            (AIRCRAFT_EDITS | WEAPON_EDITS) - found)

        walk = Walk(root)
        # A first save writes the aircraft as the program writes it: each
        # save after an edit is compared with the one before.
        walk.save()
        forgot = []
        aircraft_question = "Save changes to %s first?" % PLANE
        for title, code, caption, y in items:
            if code not in AIRCRAFT_EDITS:
                continue
            before = root.digest(PLANE)
            asked = walk.pick_and_close(title, y, caption, forgot)
            if asked is None:
                continue
            assert asked == aircraft_question, (caption, asked)
            e2e.click_question_button(walk.p, walk.wid, "Cancel")
            e2e.wait_window(walk.p, 0)
            walk.save()
            assert root.digest(PLANE) != before, "%s > %s changed nothing a save writes" % (title, caption)

        weapon_question = "Save changes to %s first?" % NEW_WEAPON
        weapon_items = [i for i in items if i[1] in WEAPON_EDITS]
        for n, (title, code, caption, y) in enumerate(weapon_items):
            asked = walk.pick_and_close(title, y, caption, forgot)
            if asked is None:
                continue
            # The aircraft was saved after its last edit: only the weapon is asked about.
            assert asked == weapon_question, (caption, asked)
            if n + 1 < len(weapon_items):
                # Cancel keeps the program; File > New asks again and, with
                # Don't Save, leaves a new weapon with no edit.
                e2e.click_question_button(walk.p, walk.wid, "Cancel")
                e2e.wait_window(walk.p, 0)
                e2e.drag_pick(walk.p, walk.wid, e2e.FILE_MENU_TITLE, (e2e.FILE_MENU_TITLE[0], 26))
                e2e.wait_question(walk.p, weapon_question)
                e2e.click_question_button(walk.p, walk.wid, "Don't Save")
                e2e.settle(walk.p, walk.wid)
            else:
                e2e.click_question_button(walk.p, walk.wid, "Don't Save")
                assert e2e.wait_exit(walk.p) == 0
        assert not forgot, "edits the close button forgot:\n" + "\n".join(forgot)
        if walk.p.poll() is None:
            assert e2e.close(walk.p, walk.wid) == 0
    finally:
        root.cleanup()


# The windows a value is typed into after Tab, with the question the close
# button must then bring up: the aircraft's, or in Weapon Geo the weapon's.
TYPED_INTO = [
    ("Standard", 622, "Save changes to %s first?" % PLANE),
    ("Expert", 909, "Save changes to %s first?" % NEW_WEAPON),
]


def test_a_value_typed_after_tab_is_asked_about_at_the_close():
    """No press at all: Tab gives the window's first field the focus, digits
    typed into it change its value, Return closes the window, also when all
    the keys come in one frame.  The close button must ask; Tab and Return
    alone, typing nothing, edit nothing and it must not."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(PLANE, uneven_aircraft())
        items = {code: (title, y) for title, code, _, y in menu_items(root)}
        for menu, window, question in TYPED_INTO:
            for typed, asks in (("", False), ("73", True)):
                walk = Walk(root)
                title, y = items[window]
                assert title == menu, (window, title)
                walk.pick(title, y)
                e2e.wait_window(walk.p, window)
                # The mouse rests on the menu bar, over no control.
                e2e.xdotool("mousemove", "--window", str(walk.wid), "1000", "5")
                keys = ["Tab"] + list(typed) + ["Return"]
                e2e.xdotool("key", "--window", str(walk.wid), *keys)
                # Return closes the window once the field has taken the
                # digits typed before it, however the keys fall into frames.
                e2e.wait_window(walk.p, 0)
                asked = walk.close_asks()
                case = (window, "typed %r" % typed)
                if not asks:
                    assert asked is None, (case, asked)
                    assert e2e.wait_exit(walk.p) == 0
                    continue
                assert asked == question, (case, asked)
                e2e.click_question_button(walk.p, walk.wid, "Don't Save")
                assert e2e.wait_exit(walk.p) == 0, case
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_every_editing_menu_item_is_asked_about_at_the_close,
                   test_a_value_typed_after_tab_is_asked_about_at_the_close])
