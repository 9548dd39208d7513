"""The screen preferences: read at start, written at a clean exit, the crash
mark "UNSAFE" while the program runs, and "--pref:" overrides."""
import os
import signal
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
SCREEN = "Output/preferences/Aviona Screen Res.prf"
PROGRAM = "Output/preferences/Frambeck.prf"


def run_until_window(root, args=()):
    return e2e.launch(root, list(args))


def close(p, wid):
    assert e2e.close(p, wid) == 0


def write_screen(root, lines):
    with open(root.file(SCREEN), "wb") as f:
        f.write(b"I\r\n10 version\r\n" + b"".join(l + b"\r\n" for l in lines))


def test_crash_mark_while_running_and_clean_exit():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = run_until_window(root)
        assert root.read(SCREEN).endswith(b"UNSAFE\n"), root.read(SCREEN)
        close(p, wid)
        screen = root.read(SCREEN)
        assert screen.startswith(b"I\r\n10 version\r\n_x_res_wind_FBK 1024\r\n_y_res_wind_FBK 768\r\n"), screen
        assert b"UNSAFE" not in screen
        assert b"\r\n_prefs_found 1\r\n" in screen
        program = root.read(PROGRAM)
        # No aircraft to reopen: the new one has no file, so none is stored.
        assert program.startswith(b"I\r\n10 version\r\n_dob_x "), program
        assert b"\r\n_draw_type 7\r\n" in program
    finally:
        root.cleanup()


def test_crash_mark_never_follows_a_link():
    """A link planted under the screen file's name: the file it names keeps
    its bytes while the program runs, and the clean exit puts a file of the
    program's own in the link's place."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        victim = os.path.join(root.tmp, "victim.prf")
        victim_bytes = b"I\r\n10 version\r\n_x_res_wind_FBK 1100\r\n_y_res_wind_FBK 800\r\n"
        with open(victim, "wb") as f:
            f.write(victim_bytes)
        os.symlink(victim, root.file(SCREEN))
        p, wid = run_until_window(root)
        with open(victim, "rb") as f:
            assert f.read() == victim_bytes
        assert os.path.islink(root.file(SCREEN))
        close(p, wid)
        with open(victim, "rb") as f:
            assert f.read() == victim_bytes
        assert not os.path.islink(root.file(SCREEN))
        assert b"UNSAFE" not in root.read(SCREEN)
    finally:
        root.cleanup()


def test_stored_size_then_killed_run_gives_the_safe_window():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_screen(root, [b"_x_res_wind_FBK 1100", b"_y_res_wind_FBK 800", b"_x_res_wind_VRX 1600"])
        p, wid = run_until_window(root)
        assert e2e.window_size(wid) == (1100, 800), e2e.window_size(wid)
        p.send_signal(signal.SIGKILL)
        e2e.wait_exit(p)
        assert root.read(SCREEN).endswith(b"UNSAFE\n")

        p, wid = run_until_window(root)
        assert e2e.window_size(wid) == (1024, 768), e2e.window_size(wid)
        close(p, wid)
        screen = root.read(SCREEN)
        assert b"UNSAFE" not in screen
        assert b"\r\n_x_res_wind_FBK 1024\r\n" in screen
        assert b"\r\n_x_res_wind_VRX 1600\r\n" in screen  # other programs' values pass through
    finally:
        root.cleanup()


def test_command_line_beats_the_file():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_screen(root, [b"_x_res_wind_FBK 1100", b"_y_res_wind_FBK 800"])
        p, wid = run_until_window(root, ["--pref:_x_res_wind_FBK=1200"])
        assert e2e.window_size(wid) == (1200, 800), e2e.window_size(wid)
        close(p, wid)
        assert b"\r\n_x_res_wind_FBK 1200\r\n" in root.read(SCREEN)
    finally:
        root.cleanup()


def test_test_mode_leaves_the_files_alone():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_screen(root, [b"_x_res_wind_FBK 1100", b"_y_res_wind_FBK 800"])
        before = root.read(SCREEN)
        p, wid = run_until_window(root, ["--fps_test"])
        assert root.read(SCREEN) == before
        close(p, wid)
        assert root.read(SCREEN) == before
        assert not os.path.exists(root.file(PROGRAM))
    finally:
        root.cleanup()


def write_program(root, lines):
    with open(root.file(PROGRAM), "wb") as f:
        f.write(b"I\r\n10 version\r\n" + b"".join(l + b"\r\n" for l in lines))


def test_unusable_aircraft_paths_start_a_new_aircraft():
    """A stored or given aircraft path that cannot be used never locks the
    user out: the program starts with a new aircraft and says why once."""
    e2e.need_display()
    cases = [
        ("file", b"C:x.acf", "holds a '\\' or ':'"),
        ("file", b"Aircraft\\x.acf", "holds a '\\' or ':'"),
        ("option", b"../../x/h.acf", "leaves the Skyroot folder"),
        ("file", b"Aircraft/Pipe.acf", "is not a regular file"),
    ]
    for where, path, reason in cases:
        root = e2e.Root(BUILT_ROOT)
        try:
            os.makedirs(root.file("Aircraft"), exist_ok=True)
            os.mkfifo(root.file("Aircraft/Pipe.acf"))
            args = []
            if where == "file":
                write_program(root, [b"_acf_path_rel " + path])
            else:
                args = ["--pref:_acf_path_rel=" + path.decode()]
            p, wid = run_until_window(root, args)
            close(p, wid)
            log = root.read("Log.txt").decode("utf-8", "replace")
            said = "WARNING: the aircraft to reopen, \"%s\", %s" % (path.decode(), reason)
            assert log.count("WARNING: the aircraft to reopen") == 1 and said in log, (path, log[-2000:])
            assert b"_acf_path_rel" not in root.read(PROGRAM), root.read(PROGRAM)
        finally:
            root.cleanup()


def test_huge_screen_sizes_still_open_a_window():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_screen(root, [b"_x_res_full_FBK 2147483648", b"_y_res_full_FBK 4294967296",
                            b"_x_res_wind_FBK 2147483647", b"_y_res_wind_FBK -2147483648",
                            b"_bpp_full_FBK 2147483647", b"_hz_full_FBK 2147483647", b"_is_full_FBK 1"])
        p, wid = run_until_window(root)
        w, h = e2e.window_size(wid)
        assert 1024 <= w <= 1280 and 768 <= h <= 1024, (w, h)
        close(p, wid)
        screen = root.read(SCREEN)
        assert b"\r\n_x_res_full_FBK 1280\r\n" in screen and b"\r\n_y_res_full_FBK 1024\r\n" in screen, screen
    finally:
        root.cleanup()


e2e.run_tests([test_crash_mark_while_running_and_clean_exit,
               test_crash_mark_never_follows_a_link,
               test_unusable_aircraft_paths_start_a_new_aircraft,
               test_huge_screen_sizes_still_open_a_window,
               test_stored_size_then_killed_run_gives_the_safe_window,
               test_command_line_beats_the_file,
               test_test_mode_leaves_the_files_alone])
