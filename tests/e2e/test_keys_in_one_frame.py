"""Keys typed into the Viewpoint window's text fields, all reaching the
program in one frame, as from a fast typist or on a machine whose frames
take long: the program is stopped (SIGSTOP) while the keys and clicks are
sent, so that they wait together in its queue, and let go.  Digits typed
into one field, then Tab, Shift+Tab or a click moving the focus to another
field, then more digits: each field must hold what was typed into it, as
Ctrl+S then writes into the aircraft file."""
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Typed/Plane.acf"

# Standard is the second title of the bar, Viewpoint its first item.
STANDARD_TITLE = (75, 9)
VIEWPOINT_ITEM = (75, 26)
VIEWPOINT = 600
# Window points (from the top left) near the right end of the author field
# (content 180..1000 wide from y 685) and of the description field below it
# (y 660): a click there puts the caret after the text.
AUTHOR = (990, 78)
DESCRIP = (990, 103)

xdotool = e2e.xdotool


def with_texts(text, values):
    """The aircraft text with the properties of values (name: bytes) set."""
    lines = text.split(b"\r\n")
    left = dict(values)
    for n, line in enumerate(lines):
        name = line.split(b" ")[1] if line.startswith(b"P ") else None
        if name in left:
            lines[n] = b"P " + name + b" " + left.pop(name)
    end = lines.index(b"PROPERTIES_END")
    lines[end:end] = [b"P " + name + b" " + value for name, value in left.items()]
    return b"\r\n".join(lines)


def saved_texts(data):
    """The author and the description of an aircraft file."""
    out = {}
    for line in data.split(b"\r\n"):
        for name in (b"acf/_author", b"acf/_descrip"):
            if line.startswith(b"P " + name + b" ") or line == b"P " + name:
                out[name] = line[len(name) + 3:]
    return out[b"acf/_author"], out[b"acf/_descrip"]


def click(p, wid, at):
    xdotool("mousemove", "--window", str(wid), str(at[0]), str(at[1]))
    e2e.wait_frame(p)
    xdotool("click", "1")
    e2e.wait_frame(p)


def test_keys_around_a_focus_move_in_one_frame_reach_their_fields():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        plane = with_texts(e2e.made_new_aircraft_text(BUILT_ROOT),
                           {b"acf/_author": b"Ann", b"acf/_descrip": b"Old"})
        cases = [
            # what, the field clicked first, the input in one frame, author, description
            ("Tab", AUTHOR, [("key", "1", "2", "Tab", "3", "4")], b"Ann12", b"34"),
            ("Shift+Tab", DESCRIP, [("key", "1", "2", "shift+Tab", "3", "4")], b"34", b"Old12"),
            ("a click", DESCRIP, [("key", "1", "2"), ("click", AUTHOR), ("key", "3", "4")], b"Ann34", b"Old12"),
        ]
        for what, first, sent, author, descrip in cases:
            root.write(PLANE, plane)
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
            e2e.settle(p, wid)
            click(p, wid, STANDARD_TITLE)
            click(p, wid, VIEWPOINT_ITEM)
            e2e.wait_window(p, VIEWPOINT)
            click(p, wid, first)
            with e2e.stopped(p):
                for step in sent:
                    if step[0] == "key":
                        xdotool("key", "--window", str(wid), *step[1:])
                    else:
                        xdotool("mousemove", "--window", str(wid), str(step[1][0]), str(step[1][1]))
                        xdotool("click", "1")
            # Ctrl+S comes after them all and acts once they are taken.
            data = e2e.ctrl_s_saved(p, wid, root, PLANE, VIEWPOINT)
            assert saved_texts(data) == (author, descrip), (what, saved_texts(data))
            e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_keys_around_a_focus_move_in_one_frame_reach_their_fields])
