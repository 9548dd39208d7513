"""Keys typed right after an input that closes, answers or opens a screen
act after it, on whatever it leaves up, as when typed slowly; never before
it on the screen it closes.  The keys reach the program in one frame (the
program stands stopped, SIGSTOP, while they are sent) or typed fast (8 ms
apart) while it runs:
- the Save dialog over the open Plane.acf, "Plane", Return, "Z": the
  question whether to replace Plane.acf, and no PlaneZ.acf; the same with a
  click on the dialog's Save button instead of Return, the "Z" coming with
  the button's release;
- Save Weapon As over W.wpn, "W", Return, "Z": the question, and no WZ.wpn;
- digits typed into the author field, the window's close button, more
  digits: the save-changes question takes the digits after the close
  button; after its Cancel the author holds only those typed before it;
- Escape in the Save dialog, then Ctrl+S: the dialog is left and Ctrl+S
  saves the aircraft, as it does typed slowly;
- digits typed into the author field around a redraw of the window (an
  Expose from the window system): every digit reaches the field.
Files are checked on the disk, their bytes by a hash."""
import ctypes
import ctypes.util
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Typed/Plane.acf"
WEAPON = "Weapons/W.wpn"
SAVE_WINDOW = 1000
WEAPON_GEO = 909
VIEWPOINT = 600
# The File menu: its title at the left of the 18-point bar, Save As its
# fourth entry; Standard the second title, Viewpoint its first item.
FILE_TITLE = (19, 9)
SAVE_AS_ITEM = (20, 62)
STANDARD_TITLE = (75, 9)
VIEWPOINT_ITEM = (75, 26)
# The Expert menu's item "Weapon Geo": the first item at 26, 12 points an
# item, 2 points a separator.
WEAPON_GEO_ITEM_Y = 26 + 12 * 6 + 2 * 1
WEAPON_GEO_HEIGHT = 736
DIALOG = (1000, 760)
# Near the right end of the Viewpoint window's author field: a click puts
# the caret after its text.
AUTHOR = (990, 78)

xdotool = e2e.xdotool


def send_keys(p, wid, keys, fast):
    """The keys in one frame (the program stopped), or typed 8 ms apart."""
    if fast:
        xdotool("key", "--window", str(wid), "--delay", "8", *keys)
        return
    with e2e.stopped(p):
        xdotool("key", "--window", str(wid), *keys)


def replace_question(rel):
    return "%s already exists. Do you want to replace it?" % rel


def folder_digests(root, folder):
    """The hash of every file in folder, by name."""
    base = root.file(folder)
    return {n: root.digest(folder + "/" + n) for n in sorted(os.listdir(base))}


def asked_not_written(p, root, folder, question, wrong):
    """Waits until the question is on screen; fails at once when the file
    wrong is written first (the key typed after Return went into the name)
    or another screen comes."""
    def state():
        if os.path.exists(root.file(wrong)):
            raise AssertionError("%s was written: the key typed after the confirmation went into the name" % wrong)
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r)" % p.returncode)
        window = e2e.trace_window(p)
        if window not in (SAVE_WINDOW, e2e.QUESTION, VIEWPOINT, WEAPON_GEO):
            raise AssertionError("window %r came instead of the question %r" % (window, question))
        return e2e.question_text(p) == question
    e2e.wait_until("the question %r" % question, state)
    e2e.wait_frame(p)
    assert not os.path.exists(root.file(wrong)), wrong


def size_of(window, wid):
    client = e2e.window_size(wid)
    return {WEAPON_GEO: (client[0], WEAPON_GEO_HEIGHT), SAVE_WINDOW: DIALOG}[window]


def content_point(wid, window, x, y):
    return e2e.Screen.point_in(size_of(window, wid), int(x), int(y), e2e.window_size(wid))


def button_point(p, wid, window, caption_start):
    buttons = [r for r in e2e.trace_rows(p, "button") if r[2].startswith(caption_start)]
    assert buttons, "no button %r in %r" % (caption_start, e2e.trace_rows(p, "button"))
    return content_point(wid, window, buttons[0][0], buttons[0][1])


def wait_drawn(p, window):
    e2e.wait_window(p, window)
    e2e.wait_frame(p)


def open_save_as(p, wid):
    e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
    wait_drawn(p, SAVE_WINDOW)


def start_on_plane(root):
    root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
    e2e.settle(p, wid)
    return p, wid


def dont_replace_and_leave(p, wid, back_to):
    e2e.click_question_button(p, wid, "Don't Replace")
    wait_drawn(p, SAVE_WINDOW)
    xdotool("key", "--window", str(wid), "Escape")
    wait_drawn(p, back_to)


def test_a_key_typed_after_return_in_the_save_dialog_acts_after_it():
    e2e.need_display()
    for fast in (False, True):
        root = e2e.Root(BUILT_ROOT)
        try:
            p, wid = start_on_plane(root)
            before = folder_digests(root, "Aircraft/Typed")
            open_save_as(p, wid)
            send_keys(p, wid, ["ctrl+a", "P", "l", "a", "n", "e", "Return", "Z"], fast)
            asked_not_written(p, root, "Aircraft/Typed", replace_question(PLANE), "Aircraft/Typed/PlaneZ.acf")
            dont_replace_and_leave(p, wid, 0)
            assert folder_digests(root, "Aircraft/Typed") == before, ("typed fast" if fast else "one frame")
            e2e.end_without_saving(p, wid)
        finally:
            root.cleanup()


def test_a_key_coming_with_the_release_of_the_save_button_acts_after_it():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_on_plane(root)
        before = folder_digests(root, "Aircraft/Typed")
        open_save_as(p, wid)
        xdotool("type", "--window", str(wid), "--delay", "60", "Plane")
        e2e.wait_frame(p)
        x, y = button_point(p, wid, SAVE_WINDOW, "Save")
        xdotool("mousemove", "--window", str(wid), str(x), str(y))
        e2e.wait_frame(p)
        xdotool("mousedown", "--window", str(wid), "1")
        e2e.wait_frame(p)
        with e2e.stopped(p):
            xdotool("mouseup", "--window", str(wid), "1")
            xdotool("key", "--window", str(wid), "Z")
        asked_not_written(p, root, "Aircraft/Typed", replace_question(PLANE), "Aircraft/Typed/PlaneZ.acf")
        dont_replace_and_leave(p, wid, 0)
        assert folder_digests(root, "Aircraft/Typed") == before
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def open_weapon_geo(p, wid):
    bar = os.path.join(os.path.dirname(p.trace), "bar.png")
    e2e.screenshot(wid, bar)
    expert = e2e.title_centres(e2e.image_pixels(bar))["Expert"]
    e2e.drag_pick(p, wid, (expert, 9), (expert, WEAPON_GEO_ITEM_Y))
    wait_drawn(p, WEAPON_GEO)


def test_a_key_typed_after_return_in_save_weapon_as_acts_after_it():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(WEAPON, b"someone else's weapon")
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        before = folder_digests(root, "Weapons")
        open_weapon_geo(p, wid)
        e2e.hand_click(p, wid, *button_point(p, wid, WEAPON_GEO, "Save Weapon As"))
        wait_drawn(p, SAVE_WINDOW)
        send_keys(p, wid, ["W", "Return", "Z"], fast=False)
        asked_not_written(p, root, "Weapons", replace_question(WEAPON), "Weapons/WZ.wpn")
        dont_replace_and_leave(p, wid, WEAPON_GEO)
        assert folder_digests(root, "Weapons") == before
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_keys_typed_after_the_close_button_go_to_its_question():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(PLANE, e2e.with_author(e2e.made_new_aircraft_text(BUILT_ROOT), b"Ann"))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        e2e.settle(p, wid)
        e2e.drag_pick(p, wid, STANDARD_TITLE, VIEWPOINT_ITEM)
        wait_drawn(p, VIEWPOINT)
        e2e.hand_click(p, wid, *AUTHOR)
        with e2e.stopped(p):
            xdotool("key", "--window", str(wid), "1", "2")
            e2e.send_close_request(wid)
            xdotool("key", "--window", str(wid), "7", "7", "7")
        e2e.wait_question(p, "Save changes to %s first?" % PLANE)
        e2e.click_question_button(p, wid, "Cancel")
        wait_drawn(p, VIEWPOINT)
        data = e2e.ctrl_s_saved(p, wid, root, PLANE, VIEWPOINT)
        assert e2e.saved_author(data) == b"Ann12", e2e.saved_author(data)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def send_expose(wid):
    """Sends an Expose of the whole window, as the window system does when
    the window is uncovered: the program redraws it."""
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ExposeEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("x", ctypes.c_int),
                    ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int), ("count", ctypes.c_int)]

    class XEvent(ctypes.Union):
        _fields_ = [("xexpose", ExposeEvent), ("pad", ctypes.c_long * 24)]

    dpy = xlib.XOpenDisplay(None)
    if not dpy:
        raise RuntimeError("cannot open the display")
    ev = XEvent()
    ev.xexpose.type = 12  # Expose
    ev.xexpose.window = wid
    ev.xexpose.width, ev.xexpose.height = e2e.window_size(wid)
    xlib.XSendEvent(dpy, wid, 0, 1 << 15, ctypes.byref(ev))  # ExposureMask
    xlib.XFlush(dpy)
    xlib.XCloseDisplay(dpy)


def test_keys_typed_around_a_redraw_reach_the_field():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        root.write(PLANE, e2e.with_author(e2e.made_new_aircraft_text(BUILT_ROOT), b"Ann"))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        e2e.settle(p, wid)
        e2e.drag_pick(p, wid, STANDARD_TITLE, VIEWPOINT_ITEM)
        wait_drawn(p, VIEWPOINT)
        e2e.hand_click(p, wid, *AUTHOR)
        with e2e.stopped(p):
            xdotool("key", "--window", str(wid), "1", "2")
            send_expose(wid)
            xdotool("key", "--window", str(wid), "3", "4")
        data = e2e.ctrl_s_saved(p, wid, root, PLANE, VIEWPOINT)
        assert e2e.saved_author(data) == b"Ann1234", e2e.saved_author(data)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_ctrl_s_typed_after_escape_in_the_save_dialog_saves_the_aircraft():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_on_plane(root)
        path = root.file(PLANE)
        written = os.stat(path).st_mtime_ns
        open_save_as(p, wid)
        send_keys(p, wid, ["O", "t", "h", "e", "r", "Escape", "ctrl+s"], fast=False)
        e2e.wait_until("%s to be saved by the Ctrl+S after the dialog" % PLANE,
                       lambda: os.stat(path).st_mtime_ns != written)
        assert sorted(os.listdir(root.file("Aircraft/Typed"))) == ["Plane.acf"]
        e2e.settle(p, wid)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_key_typed_after_return_in_the_save_dialog_acts_after_it,
                   test_a_key_coming_with_the_release_of_the_save_button_acts_after_it,
                   test_a_key_typed_after_return_in_save_weapon_as_acts_after_it,
                   test_keys_typed_after_the_close_button_go_to_its_question,
                   test_keys_typed_around_a_redraw_reach_the_field,
                   test_ctrl_s_typed_after_escape_in_the_save_dialog_saves_the_aircraft])
