"""Names typed and pasted into the Save window's name field, on the real
window, for a new aircraft (saved in the root folder): a name in accented
Latin, Chinese and Hebrew typed as an input method delivers it (the
characters the keyboard map lacks come as text alone, without a key press
of their own) is saved whole; 300 letters typed keep as many as leave room
for the extension, and the aircraft is saved with no alert; a sub-path with
a folder name of 300 bytes is refused with a notice beside the field and
nothing is written; a pasted name holding a line break is saved as one
line, the line break left out and a notice saying so; a folder name of 254,
255 or 256 bytes typed key by key, then "/x" and Return, is never cut
into a folder nobody named (the field stops the name at 251 bytes with a
notice, and the "/" after it is refused with another; the tree is the
same byte for byte after); "." and ".." are refused as names the Open
dialog hides, and "Jet.中" keeps its ".中"; a name typed up to the limit
keeps whole the characters a user sees (a letter and its accent, a flag,
a family of joined emoji, a Devanagari conjunct).  Files are checked on
the disk; the dialog's state and its notice are read from the control
trace."""
import contextlib
import ctypes
import ctypes.util
import hashlib
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
# The File menu: its title at the left of the 18-point bar, Save As its
# fourth entry, 12 points an entry.
FILE_TITLE = (19, 9)
SAVE_AS_ITEM = (20, 62)
SAVE_WINDOW = 1000

xdotool = e2e.xdotool


@contextlib.contextmanager
def keys_typing_only_text(chars):
    """Binds each of chars to a key code of its own that the keyboard map
    leaves free (so the program, started after, knows the map from the
    start), for xdotool to press: such a key has no key of the program's
    own, so its press comes only as the text it types, as an input method's
    text comes.  (xdotool would otherwise bind each character for the one
    press and take it back, before the program reads what it typed.)  The
    map is given back at the end."""
    global BOUND
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    xlib.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    xlib.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    xlib.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(None)
    if not dpy:
        raise RuntimeError("cannot open the display")
    lo, hi = ctypes.c_int(), ctypes.c_int()
    xlib.XDisplayKeycodes(dpy, ctypes.byref(lo), ctypes.byref(hi))
    per = ctypes.c_int()
    count = hi.value - lo.value + 1
    table = xlib.XGetKeyboardMapping(dpy, lo.value, count, ctypes.byref(per))
    free = [lo.value + i for i in range(count) if not any(table[i * per.value + k] for k in range(per.value))]
    xlib.XFree(table)
    chars = sorted(set(chars))
    assert len(free) >= len(chars), "the keyboard map has %d free key codes for %d characters" % (len(free), len(chars))
    codes = free[-len(chars):]

    def bind(code, keysym):
        syms = (ctypes.c_ulong * 2)(keysym, keysym)
        xlib.XChangeKeyboardMapping(dpy, code, 2, syms, 1)
    try:
        for code, c in zip(codes, chars):
            # Latin-1 keysyms are the character's number; the others are
            # 0x1000000 above it.
            bind(code, ord(c) if ord(c) < 0x100 else 0x1000000 + ord(c))
        xlib.XSync(dpy, 0)
        BOUND = set(chars)
        yield
    finally:
        BOUND = set()
        for code in codes:
            bind(code, 0)
        xlib.XSync(dpy, 0)
        xlib.XCloseDisplay(dpy)


def start(root):
    p, wid = e2e.launch(root)
    e2e.settle(p, wid)
    return p, wid


def open_save_as(p, wid):
    e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
    e2e.wait_window(p, SAVE_WINDOW)
    e2e.wait_frame(p)


# The characters beyond ASCII that keys_typing_only_text has given keys.
BOUND = set()


def type_text(p, wid, text, delay=60):
    """Types text into the window, then waits until a whole frame has taken
    the last of it.  Every character beyond ASCII must have a key of its own
    (keys_typing_only_text): for one without, xdotool binds a key for the one
    press and takes it back, and a program slow to read the press reads
    another character or none."""
    unbound = sorted({c for c in text if ord(c) > 0x7f} - BOUND)
    assert not unbound, "no key of its own for %r" % "".join(unbound)
    xdotool("type", "--window", str(wid), "--delay", str(delay), text)
    e2e.wait_frame(p)


def notices(p):
    return [r[2] for r in e2e.trace_rows(p, "label")]


def wait_saved(p, root, name):
    """Waits until the file name is written in the root folder; fails at
    once when an alert comes first (a save refused), naming its text."""
    path = root.file(name)

    def state():
        if os.path.exists(path):
            return True
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r) before %r was written" % (p.returncode, name))
        if e2e.trace_window(p) == e2e.ALERT_WINDOW:
            raise AssertionError("an alert came instead of the save of %r: %r (written: %r)"
                                 % (name, notices(p), os.listdir(root.path)))
        return False
    e2e.wait_until("%r to be written" % name, state)


def saved_names(root):
    return sorted(n for n in os.listdir(root.path) if n.endswith(".acf"))


def saved_alone_and_closed(p, wid, root, name):
    """Waits for the save of name, closes the program (which must end well)
    and finds name the only aircraft file in the root folder."""
    wait_saved(p, root, name)
    e2e.settle(p, wid)
    assert e2e.close(p, wid) == 0
    assert saved_names(root) == [name], saved_names(root)


def test_a_name_typed_as_an_input_method_delivers_it_is_saved_whole():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        name = "\u00dcn\u00efc\u00f6d\u00e9 \u65e5\u672c \u05e9\u05dc\u05d5\u05dd"
        with keys_typing_only_text(c for c in name if ord(c) > 0x7f):
            p, wid = start(root)
            open_save_as(p, wid)
            # The name the field offers is selected whole: the typing
            # replaces it.
            type_text(p, wid, name, delay=120)
            xdotool("key", "--window", str(wid), "Return")
        saved_alone_and_closed(p, wid, root, name + ".acf")
    finally:
        root.cleanup()


def test_three_hundred_letters_typed_save_with_no_alert():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start(root)
        open_save_as(p, wid)
        type_text(p, wid, "q" * 300, delay=12)
        # Keys typed faster than the field takes them wait for later frames.
        told = e2e.wait_until("the file name's notice", lambda: [t for t in notices(p) if "251" in t])
        xdotool("key", "--window", str(wid), "Return")
        saved = "q" * 251 + ".acf"
        saved_alone_and_closed(p, wid, root, saved)
        # The field kept what leaves room for ".acf", and said so.
        assert any("251" in n for n in told), told
    finally:
        root.cleanup()


def test_a_sub_path_with_a_folder_name_too_long_is_refused_with_a_notice():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start(root)
        open_save_as(p, wid)
        type_text(p, wid, "Fleet/" + "b" * 300 + "/Plane", delay=12)
        xdotool("key", "--window", str(wid), "Return")
        # The Return is taken in the next frame; the dialog stays, with a
        # notice that says why, and nothing is written.
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        assert not os.path.exists(root.file("Fleet")), os.listdir(root.file("Fleet"))
        assert e2e.trace_window(p) == SAVE_WINDOW, e2e.trace_window(p)
        assert [n for n in notices(p) if "folder name" in n and "300 bytes" in n], notices(p)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        assert e2e.close(p, wid) == 0
        assert not os.path.exists(root.file("Fleet")) and saved_names(root) == [], saved_names(root)
    finally:
        root.cleanup()


def test_a_pasted_name_with_its_line_break_left_out_says_so():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        name = "Twin\nEngine"
        p, wid = start(root)
        # The clipboard holds the name until the program has ended.
        with e2e.clipboard_holding(root, name):
            open_save_as(p, wid)
            xdotool("key", "--window", str(wid), "ctrl+v")
            # The paste is taken in a later frame than the key that asked for it.
            told = e2e.wait_until("the notice of the pasted line break",
                                  lambda: [t for t in notices(p) if "line breaks" in t])
            xdotool("key", "--window", str(wid), "Return")
            saved_alone_and_closed(p, wid, root, "TwinEngine.acf")
        assert any("line breaks" in n for n in told), told
    finally:
        root.cleanup()


def test_a_key_typed_after_a_paste_goes_after_the_pasted_text():
    """Whatever the pasted text holds (a line separator, a next-line
    character, plain letters), the caret stands after it: the key typed
    next goes after it and replaces nothing."""
    e2e.need_display()
    for pasted in ("Jet\u2028Fold", "Jet\u0085Fold", "JetFold"):
        root = e2e.Root(BUILT_ROOT)
        try:
            p, wid = start(root)
            with e2e.clipboard_holding(root, pasted):
                open_save_as(p, wid)
                # The name the field offers is selected whole: the paste
                # replaces it, and the key after it waits its turn.
                xdotool("key", "--window", str(wid), "ctrl+v")
                xdotool("key", "--window", str(wid), "2")
                xdotool("key", "--window", str(wid), "Return")
                e2e.wait_until("the save of the pasted name", lambda: saved_names(root))
                e2e.settle(p, wid)
                assert e2e.close(p, wid) == 0
            names = saved_names(root)
            # (A line break of the pasted text may be left out of the name.)
            assert len(names) == 1 and names[0].startswith("Jet") and names[0].endswith("Fold2.acf"), (pasted, names)
        finally:
            root.cleanup()


def tree_state(root):
    """Every folder and the SHA-256 of every file under the root folder,
    but the log, which the program writes as it runs, and the preferences,
    which it writes when it quits."""
    out = {}
    for folder, dirs, files in os.walk(root.path):
        rel = os.path.relpath(folder, root.path)
        out[rel + "/"] = "folder"
        for name in files:
            if (rel, name) == (".", "Log.txt") or rel == os.path.join("Output", "preferences"):
                continue
            with open(os.path.join(folder, name), "rb") as f:
                out[os.path.join(rel, name)] = hashlib.sha256(f.read()).hexdigest()
    return out


def refused(p, wid):
    """Return, then two whole frames: the dialog must still stand."""
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    assert e2e.trace_window(p) == SAVE_WINDOW, "the Save dialog closed: %r" % e2e.trace_window(p)


def test_a_folder_name_typed_key_by_key_is_never_cut():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start(root)
        before = tree_state(root)
        for n in (254, 255, 256):
            open_save_as(p, wid)
            type_text(p, wid, "b" * n, delay=12)
            # The field stops the name where a file name must stop, and says
            # so.  Keys typed faster than the field takes them wait for later
            # frames, so the notice is awaited, not looked for once.
            e2e.wait_until("the file name's notice after %d letters" % n,
                           lambda: [t for t in notices(p) if "251 bytes" in t])
            type_text(p, wid, "/x", delay=60)
            e2e.wait_until('the notice that the "/" after %d letters is not taken' % n,
                           lambda: [t for t in notices(p) if '"/"' in t and "not taken" in t])
            refused(p, wid)
            assert any('"/"' in t for t in notices(p)), (n, notices(p))
            assert tree_state(root) == before, (n, sorted(set(tree_state(root).items()) ^ set(before.items())))
            xdotool("key", "--window", str(wid), "Escape")
            e2e.wait_window(p, 0)
        assert e2e.close(p, wid) == 0
        assert tree_state(root) == before, sorted(set(tree_state(root).items()) ^ set(before.items()))
    finally:
        root.cleanup()


def test_names_the_open_dialog_hides_are_refused_and_a_wide_extension_stays():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        chinese = "Jet.\u4e2d"
        with keys_typing_only_text("\u4e2d"):
            p, wid = start(root)
            before = tree_state(root)
            for name in (".", ".."):
                open_save_as(p, wid)
                type_text(p, wid, name)
                refused(p, wid)
                told = notices(p)
                assert any("never lists a name that begins with" in t for t in told), (name, told)
                assert tree_state(root) == before, name
                xdotool("key", "--window", str(wid), "Escape")
                e2e.wait_window(p, 0)
            open_save_as(p, wid)
            type_text(p, wid, chinese, delay=120)
            xdotool("key", "--window", str(wid), "Return")
        saved_alone_and_closed(p, wid, root, chinese + ".acf")
    finally:
        root.cleanup()


def test_a_name_typed_to_its_limit_keeps_whole_the_characters_a_user_sees():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    zwj = "\u200d"
    cases = [
        # (what, the text typed after the letters, how many bytes of it fit in 251)
        ("a letter and its accent", "e\u0301", 1),
        ("a flag", "\U0001F1EF\U0001F1F5", 4),
        ("a family of joined emoji", "\U0001F468" + zwj + "\U0001F469" + zwj + "\U0001F467", 11),
        ("a Devanagari conjunct and its vowel sign", "\u0915\u094d\u0937\u093e", 9),
    ]
    try:
        with keys_typing_only_text(c for _, tail, _ in cases for c in tail if ord(c) > 0x7f):
            p, wid = start(root)
            for what, tail, fit in cases:
                letters = "a" * (251 - fit)
                open_save_as(p, wid)
                type_text(p, wid, letters, delay=12)
                type_text(p, wid, tail, delay=120)
                e2e.wait_until("the file name's notice after " + what,
                               lambda: [t for t in notices(p) if "251 bytes" in t])
                xdotool("key", "--window", str(wid), "Return")
                wait_saved(p, root, letters + ".acf")
                e2e.settle(p, wid)
        assert e2e.close(p, wid) == 0
        # Each name lost the whole character that did not fit, and no part of it.
        want = sorted("a" * (251 - fit) + ".acf" for _, _, fit in cases)
        assert saved_names(root) == want, [n[-12:] for n in saved_names(root)]
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_name_typed_as_an_input_method_delivers_it_is_saved_whole,
                   test_three_hundred_letters_typed_save_with_no_alert,
                   test_a_sub_path_with_a_folder_name_too_long_is_refused_with_a_notice,
                   test_a_pasted_name_with_its_line_break_left_out_says_so,
                   test_a_key_typed_after_a_paste_goes_after_the_pasted_text,
                   test_a_folder_name_typed_key_by_key_is_never_cut,
                   test_names_the_open_dialog_hides_are_refused_and_a_wide_extension_stays,
                   test_a_name_typed_to_its_limit_keeps_whole_the_characters_a_user_sees])
