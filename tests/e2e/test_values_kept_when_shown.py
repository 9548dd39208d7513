"""A value past what its field's cells show is kept until the user types
into the field.  An aircraft whose empty weight is 150,000,000 lb and whose
vertical centre of gravity is -5,000 ft (nine cells with one decimal show
at most 99,999,992 lb, five with two decimals -999.99 ft) opens; the Weight
& Balance window shows both at their limit in the held colour, and closing
it changes nothing: the close button does not ask, and Ctrl+S writes the
bytes a save before the window was opened wrote (the save works out the
derived data, so the program's own save is the measure).  The digit a cell
shows typed over it changes nothing and leaves the weight as it is held;
another digit typed into the weight field makes the number shown, with
that digit, the weight: the close button asks, and the save writes it.  In kilograms, nine nines typed into the weight keep within
what the pound view shows, drawn held while the field has the focus."""
import os
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Kept/Heavy.acf"
WEIGHT_BALANCE_ITEM_Y = 26 + 12 * 14 + 2 * 3  # the 15th item of Standard, after three separators
CLIENT_TOP = 768 - (768 - 742) // 2           # the client row of content y 0 (742 points centred)
EMPTY_WEIGHT = (120, 465)                      # nine cells, one decimal
VERTICAL_CG = (160, 565)                       # five cells, two decimals, negative allowed
TEXTS = {"FRAMBECK_CONTROL_TRACE_TEXTS": "1"}

xdotool = e2e.xdotool


def with_property(text, key, value):
    text, n = re.subn(rb"\r\nP " + re.escape(key) + rb" [^\r]*\r\n", b"\r\nP " + key + b" " + value + b"\r\n", text)
    assert n == 1, key
    return text


def saved_value(data, key):
    found = re.search(rb"\r\nP " + re.escape(key) + rb" ([^\r]*)\r\n", data)
    assert found, key
    return found.group(1).decode()


def heavy_aircraft():
    """The program's own new aircraft, saved by it, with the two values put
    in; written as the program writes them, so that a save writes the same
    bytes."""
    text = e2e.made_new_aircraft_text(BUILT_ROOT)
    text = with_property(text, b"acf/_m_empty", b"150000000.0")
    return with_property(text, b"acf/_cgY", b"-5000.0")


def open_weight_balance(p, wid, root):
    titles = e2e.title_centres(root.keep_screenshot(wid, "values_kept_bar.png"))
    e2e.drag_pick(p, wid, (titles["Standard"], 9), (titles["Standard"], WEIGHT_BALANCE_ITEM_Y))
    e2e.wait_window(p, 622)
    e2e.wait_until("the weight fields", lambda: EMPTY_WEIGHT in [(x, y) for x, y, _ in e2e.trace_rows(p, "weight")])
    e2e.wait_frame(p)


def shown_digits(p, caption, unit, cells):
    """The digits a field shows, read from the text the last frame drew:
    after its caption and unit, its sign (when negative), its point and
    thousands marks, then its digits from the last cell to the first."""
    drawn = e2e.drawn_texts(p)
    assert caption in drawn, drawn
    at = drawn.index(unit, drawn.index(caption)) + 1
    sign = ""
    if drawn[at] == "-":
        sign, at = "-", at + 1
    while drawn[at] in (".", ","):
        at += 1
    digits = "".join(reversed(drawn[at:at + cells]))
    assert len(digits) == cells and digits.isdigit(), drawn[at - 4:at + cells]
    return sign + digits


def held_pixels(img, field, cells):
    """Pixels of the held colour (palette entry 'Q', red) over a
    field's digit cells: red on the cells' white keeps green and blue alike,
    where the caret's orange box has far more green than blue."""
    x, y = field
    n = 0
    for row in range(CLIENT_TOP - y - 9, CLIENT_TOP - y + 2):
        for col in range(x, x + 10 * cells):
            r, g, b = e2e.pixel_from_top(img, col, row)
            if r > 200 and g < 150 and b < 150 and abs(g - b) < 40:
                n += 1
    return n


# A spot of the Weight & Balance window that shows no help: the blank inside
# of the slung load's box.
NO_HELP = (740, 200)


def click_cell(p, wid, field, cell):
    """Clicks a digit cell of the field, then rests the pointer where no help
    shows: a help box over the field, which shows once the pointer has rested
    on it a while (soon, on a slow run), would cover the digits looked at."""
    x, y = field
    e2e.hand_click(p, wid, x + 10 * cell + 5, CLIENT_TOP - y - 3)
    xdotool("mousemove", "--window", str(wid), str(NO_HELP[0]), str(NO_HELP[1]))
    e2e.wait_frame(p)


def close_asks(p, wid):
    """The close request: the question it brings up, or None when the
    program ends without one (exit code 0)."""
    e2e.send_close_request(wid)
    e2e.wait_until("the program to end or ask", lambda: p.poll() is not None or e2e.question_text(p) is not None)
    if p.poll() is not None:
        assert p.returncode == 0, p.returncode
        return None
    return e2e.question_text(p)


def test_looking_at_a_value_past_its_cells_keeps_it():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        data = heavy_aircraft()
        root.write(PLANE, data)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], extra_env=TEXTS)
        e2e.settle(p, wid)
        before = e2e.save_with_ctrl_s(p, root, wid, PLANE)
        assert saved_value(before, b"acf/_m_empty") == "150000000.0"
        open_weight_balance(p, wid, root)
        assert shown_digits(p, "empty weight", "(lb)", 9) == "999999920"
        img = root.keep_screenshot(wid, "values_kept_weight_balance.png")
        assert held_pixels(img, EMPTY_WEIGHT, 9) > 20
        assert held_pixels(img, VERTICAL_CG, 5) > 10
        assert held_pixels(img, (120, 415), 9) == 0  # the fuel load, within its cells
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        assert close_asks(p, wid) is None
        assert root.read(PLANE) == before

        # Looked at again in a second run, then saved: the same bytes.
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], extra_env=TEXTS)
        e2e.settle(p, wid)
        open_weight_balance(p, wid, root)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        written = e2e.save_with_ctrl_s(p, root, wid, PLANE)
        assert written == before, (saved_value(written, b"acf/_m_empty"), saved_value(written, b"acf/_cgY"))
        assert close_asks(p, wid) is None
    finally:
        root.cleanup()


def test_a_digit_typed_into_the_field_makes_the_shown_number_the_value():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        data = heavy_aircraft()
        root.write(PLANE, data)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], extra_env=TEXTS)
        e2e.settle(p, wid)
        open_weight_balance(p, wid, root)
        # The tenths' cell, the last: '0' over the 0 the limit shows there
        # changes nothing shown, and the weight stays held.
        click_cell(p, wid, EMPTY_WEIGHT, 8)
        # Held, in red, with the focus on it and no help over it.
        assert held_pixels(root.keep_screenshot(wid, "values_kept_focused.png"), EMPTY_WEIGHT, 9) > 20
        xdotool("type", "--window", str(wid), "0")
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        assert held_pixels(root.keep_screenshot(wid, "values_kept_same_digit.png"), EMPTY_WEIGHT, 9) > 20
        # The caret went on to the first cell: '1' over the 9 there.
        xdotool("type", "--window", str(wid), "1")
        e2e.wait_frame(p)
        e2e.wait_until("the weight drawn as a value",
                       lambda: held_pixels(root.keep_screenshot(wid, "values_kept_typed.png"), EMPTY_WEIGHT, 9) == 0)
        assert shown_digits(p, "empty weight", "(lb)", 9) == "199999920"
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        asked = close_asks(p, wid)
        assert asked is not None and "Save changes" in asked, asked
        e2e.click_question_button(p, wid, "Cancel")
        e2e.wait_window(p, 0)
        written = e2e.save_with_ctrl_s(p, root, wid, PLANE)
        assert saved_value(written, b"acf/_m_empty") == "19999992.0"
        # Only the weight typed into changed.
        assert saved_value(written, b"acf/_cgY") == "-5000.0"
        # (An aircraft that fails the design checks keeps its changed mark
        # after a save.)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_a_weight_typed_in_kilograms_keeps_within_what_pounds_show():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        data = heavy_aircraft()
        root.write(PLANE, data)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE, "--pref:_is_metric=1"], extra_env=TEXTS)
        e2e.settle(p, wid)
        open_weight_balance(p, wid, root)
        # Shown at the most the kilogram view keeps, held.
        assert shown_digits(p, "empty weight", "(kg)", 9) == "453592440"
        assert held_pixels(root.keep_screenshot(wid, "values_kept_metric.png"), EMPTY_WEIGHT, 9) > 20
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        assert close_asks(p, wid) is None

        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE, "--pref:_is_metric=1"], extra_env=TEXTS)
        e2e.settle(p, wid)
        open_weight_balance(p, wid, root)
        click_cell(p, wid, EMPTY_WEIGHT, 0)
        xdotool("type", "--window", str(wid), "999999999")
        e2e.wait_until("the nines typed", lambda: e2e.trace_lines(p) and
                       shown_digits(p, "empty weight", "(kg)", 9) == "453592440" and
                       held_pixels(root.keep_screenshot(wid, "values_kept_metric_typed.png"), EMPTY_WEIGHT, 9) > 20)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        written = e2e.save_with_ctrl_s(p, root, wid, PLANE)
        assert float(saved_value(written, b"acf/_m_empty")) <= 99999992.0, saved_value(written, b"acf/_m_empty")
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_looking_at_a_value_past_its_cells_keeps_it,
                   test_a_digit_typed_into_the_field_makes_the_shown_number_the_value,
                   test_a_weight_typed_in_kilograms_keeps_within_what_pounds_show])
