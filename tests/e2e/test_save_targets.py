"""What stands under the name chosen in the Save window, on the real
window, for a new aircraft saved in the root folder: a link that leads
nowhere is asked about as a link, and after "Replace" the link itself is
replaced by the aircraft file (nothing is written where it led); a folder
under the name is refused with an alert that says a folder has that name,
the Save window comes back, and the folder stays empty; a name typed up to
its extension's dot is saved with the extension once."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
FILE_TITLE = (19, 9)
SAVE_AS_ITEM = (20, 62)
SAVE_WINDOW = 1000
xdotool = e2e.xdotool


def open_save_as(p, wid):
    e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
    e2e.wait_window(p, SAVE_WINDOW)
    e2e.wait_frame(p)


def type_and_return(p, wid, text):
    xdotool("type", "--window", str(wid), "--delay", "60", text)
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")


def test_a_dangling_link_is_asked_about_and_replaced_itself():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(root.file("Elsewhere"))
        os.symlink("Elsewhere/gone.acf", root.file("Linked.acf"))
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        open_save_as(p, wid)
        type_and_return(p, wid, "Linked")
        e2e.wait_question(p, "Linked.acf is a link. Do you want to replace the link itself?")
        e2e.click_question_button(p, wid, "Replace")
        e2e.wait_until("the link replaced by the file", lambda: not os.path.islink(root.file("Linked.acf")))
        e2e.settle(p, wid)
        assert os.path.isfile(root.file("Linked.acf"))
        assert root.read("Linked.acf").startswith(b"I\r\n1004 version\r\nACF\r\n")
        assert os.listdir(root.file("Elsewhere")) == [], "written where the link led"
        assert e2e.close(p, wid) == 0
    finally:
        root.cleanup()


def test_a_folder_under_the_name_is_refused_and_the_dialog_comes_back():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(root.file("Hangar.acf"))
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        open_save_as(p, wid)
        type_and_return(p, wid, "Hangar")
        e2e.wait_window(p, e2e.ALERT_WINDOW)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Return")
        # Back in the Save window, the name as typed.
        e2e.wait_window(p, SAVE_WINDOW)
        # The alert named the cause (the log holds its lines).
        e2e.wait_until("the alert's lines in the log", lambda: b"A folder has that name, so no file can be "
                       b"written under it." in root.read("Log.txt"))
        assert os.listdir(root.file("Hangar.acf")) == [], os.listdir(root.file("Hangar.acf"))
        # A name typed up to the extension's dot: saved as "Plane.acf".
        xdotool("key", "--window", str(wid), "ctrl+a")
        type_and_return(p, wid, "Plane.")
        e2e.wait_until("Plane.acf written", lambda: os.path.exists(root.file("Plane.acf")))
        e2e.settle(p, wid)
        assert not os.path.exists(root.file("Plane..acf"))
        assert os.listdir(root.file("Hangar.acf")) == [], os.listdir(root.file("Hangar.acf"))
        code = e2e.close(p, wid)
        assert code == 0, code
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_dangling_link_is_asked_about_and_replaced_itself,
                   test_a_folder_under_the_name_is_refused_and_the_dialog_comes_back])
