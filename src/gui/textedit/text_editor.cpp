// The one editor of typed text: the key map and the rules of the limit,
// the paste, the line breaks and the caret, over the editing engine.
#include "gui/textedit/text_editor.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "base/graphemes.h"
#include "base/line_breaks.h"
#include "base/sys_services.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"
#include "gui/textedit/text_keys.h"
#include "platform/plat_utf8.h"

namespace {

std::string text_now(OGLE_context* ctx)
{
    const char* b = nullptr;
    const char* e = nullptr;
    ctx->cb.text_range(ctx, &b, &e);
    return b && e > b ? std::string(b, e) : std::string();
}

// The selection, ordered and within the text.
void selection_of(OGLE_context* ctx, size_t length, int* a, int* c)
{
    OGLE_normalise_selection(ctx);
    OGLE_get_selection_ctx(ctx, a, c);
    *a = std::clamp(*a, 0, static_cast<int>(length));
    *c = std::clamp(*c, *a, static_cast<int>(length));
}

// After an edit the engine made: the caret between two characters, the
// text laid out, the caret in view.
void settle(OGLE_context* ctx, int caret)
{
    OGLE_set_selection_ctx(ctx, caret, caret);
    ctx->moving_end = 1;
    ctx->wanted_x = -1;
    OGLE_keep_on_boundaries(ctx, 1);
    OGLE_relayout_from(ctx, 0);
    OGLE_scroll_to_caret_ctx(ctx);
}

// The most bytes the text `made` from `text` may hold by the rules: a "/"
// right after a name of folder names that was stopped short is refused.
int limit_of(const text_edit_rules& rules, text_edit_memory& m, const std::string& text, const std::string& made)
{
    if (rules.folder_names && m.name_stopped && text.find('/') == std::string::npos &&
        made.find('/') != std::string::npos && made.compare(0, text.size(), text) == 0) {
        m.slash_refused = true;
        return static_cast<int>(text.size());
    }
    return rules.max_len(made);
}

// After an edit of a text of folder names: a cut edit stops a name without
// a "/"; a change that was not cut ends both marks.
void note_name_stop(const text_edit_rules& rules, text_edit_memory& m, const std::string& now, bool changed)
{
    if (!rules.folder_names) return;
    if (m.cut_short)
        m.name_stopped = now.find('/') == std::string::npos;
    else if (changed)
        m.name_stopped = m.slash_refused = false;
}

bool run_goes_on(const text_edit_memory& m, int at, size_t size)
{
    return m.run_start >= 0 && m.run_end == at && m.run_size == size;
}

std::string selected(OGLE_context* ctx)
{
    const std::string text = text_now(ctx);
    int a, c;
    selection_of(ctx, text.size(), &a, &c);
    return text.substr(static_cast<size_t>(a), static_cast<size_t>(c - a));
}

// Removes the selection, or the character after the caret.
void delete_forward(OGLE_context* ctx)
{
    const std::string text = text_now(ctx);
    int a, c;
    selection_of(ctx, text.size(), &a, &c);
    if (a == c) {
        if (c >= static_cast<int>(text.size())) return;
        OGLE_set_selection_ctx(ctx, a, ctx->cb.next_offset(ctx, c));
        ctx->moving_end = 1;
    }
    OGLE_key_ctx(ctx, key_char::backspace, 0);
}

// The arrow a key is, as the engine's key byte (key_char's left, right, up
// and down), by its character or, where it carries none, its key code; 0
// for any other key.
int arrow_of(int ch, int code)
{
    if (ch >= key_char::left && ch <= key_char::down) return ch;
    if (ch == 0) {
        switch (code) {
        case key_code::left: return key_char::left;
        case key_code::up: return key_char::up;
        case key_code::right: return key_char::right;
        case key_code::down: return key_char::down;
        default: break;
        }
    }
    return 0;
}

int caret_of(OGLE_context* ctx)
{
    int a, c;
    OGLE_get_selection_ctx(ctx, &a, &c);
    return c;
}

// A key in a row of cells (text_edit_rules::cells).
text_key cells_key(OGLE_context* ctx, text_edit_memory& m, const text_edit_rules& rules, int ch, int code, int flags)
{
    const int last = rules.cells - 1;
    const auto stand = [&](int cell) { settle(ctx, std::clamp(cell, 0, last)); };
    // A caret off the row (the row just made, a caret kept from a longer
    // one) stands on its nearest cell, or wraps as a move past an end does.
    const int at = caret_of(ctx);
    if (at > last) stand(0);
    if (flags & BTN_key_ctrl) return text_key::ignored;
    switch (arrow_of(ch, code)) {
    case key_char::left: stand(caret_of(ctx) == 0 ? last : caret_of(ctx) - 1); return text_key::edited;
    case key_char::right: stand(caret_of(ctx) >= last ? 0 : caret_of(ctx) + 1); return text_key::edited;
    case key_char::up: return text_key::up;
    case key_char::down: return text_key::down;
    default: break;
    }
    if (code == key_code::end || code == key_code::home) {
        stand(code == key_code::end ? last : 0);
        return text_key::edited;
    }
    if (ch < key_char::space || ch == key_char::del || code == key_code::del) return text_key::ignored;
    if (!rules.cell_takes || !rules.cell_takes(ch)) return text_key::other;
    char bytes[4];
    const int n = BTN_utf8_encode(static_cast<unsigned>(ch), bytes);
    if (n < 1 || n > 4) return text_key::ignored;
    // The character takes the place of the cell's, by the insert rule of
    // every text; the caret then stands after it, on the next cell.
    const int cell = caret_of(ctx);
    OGLE_set_selection_ctx(ctx, cell, ctx->cb.next_offset(ctx, cell));
    ctx->moving_end = 1;
    text_edit_rules put = rules;
    put.max_len = nullptr;
    text_edit_insert(ctx, m, put, std::string(bytes, static_cast<size_t>(n)), true);
    if (caret_of(ctx) > last) stand(0);
    return text_key::edited;
}

}  // namespace

std::string text_one_line(const std::string& text, bool* lost)
{
    // The text is read a character at a time, a byte that begins none
    // becoming the replacement character as a typed one does, and a break
    // is left out whole: the bytes on either side of a break left out never
    // join into one ("\xC2\r\x85" gives no NEL).
    std::string out;
    out.reserve(text.size());
    bool any = false;
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        uint32_t c = 0;
        const int n = plat::utf8_char(p, end, &c);
        const int brk = n > 0 ? line_break_length(p, end) : 0;
        if (n <= 0) {
            out += "\xEF\xBF\xBD";
            ++p;
        } else if (brk > 0) {
            any = true;
            p += brk;
        } else {
            out.append(p, static_cast<size_t>(n));
            p += n;
        }
    }
    if (lost) *lost = any;
    return out;
}

bool text_edit_insert(OGLE_context* ctx, text_edit_memory& m, const text_edit_rules& rules, const std::string& bytes,
                      bool typed)
{
    m.cut_short = m.lost_line_breaks = false;
    const std::string put = rules.one_line ? text_one_line(bytes, &m.lost_line_breaks) : bytes;
    const std::string text = text_now(ctx);
    int a, c;
    selection_of(ctx, text.size(), &a, &c);
    if (put.empty() && a == c) return false;
    if (typed && text_edit_full(ctx, m)) {
        // Still asked of the limit, which may tell the user why.
        if (rules.max_len)
            limit_of(rules, m, text,
                     text.substr(0, static_cast<size_t>(a)) + put + text.substr(static_cast<size_t>(c)));
        m.cut_short = true;
        note_name_stop(rules, m, text, false);
        return false;
    }
    // Only typing makes a run: a paste is a text of its own.
    const bool goes_on = typed && a == c && run_goes_on(m, a, text.size());

    // What is kept of put: its longest start that fits, in whole
    // characters of the text it makes; from: where the replaced bytes begin.
    size_t keep = put.size();
    int from = a;
    const auto cut_to = [&](int most) {
        const size_t others = text.size() - static_cast<size_t>(c - a);
        const size_t room = most > 0 && static_cast<size_t>(most) > others ? static_cast<size_t>(most) - others : 0;
        const std::string made = text.substr(0, static_cast<size_t>(a)) + put + text.substr(static_cast<size_t>(c));
        const std::vector<char> starts = grapheme_starts(made);
        keep = std::min(room, put.size());
        while (keep > 0 && !starts[static_cast<size_t>(a) + keep]) --keep;
        from = a;
        // A character typed in parts, the start of it in this run of
        // typing, that cannot be completed goes whole: no part of a
        // character stays as one of its own.  Text that was there before
        // stays as it was.
        if (keep == 0 && !starts[static_cast<size_t>(a)] && goes_on) {
            size_t s = static_cast<size_t>(a);
            while (s > 0 && !starts[s]) --s;
            if (static_cast<int>(s) >= m.run_start) from = static_cast<int>(s);
        }
        m.cut_short = true;
    };
    const auto result = [&] {
        return text.substr(0, static_cast<size_t>(from)) + put.substr(0, keep) + text.substr(static_cast<size_t>(c));
    };
    if (rules.max_len) {
        const std::string made = text.substr(0, static_cast<size_t>(a)) + put + text.substr(static_cast<size_t>(c));
        int most = limit_of(rules, m, text, made);
        if (static_cast<int>(made.size()) > most) cut_to(most);
        // A limit that depends on the text (a name that holds a folder
        // takes more) is met by what is kept too.
        for (int i = 0; i < 3; ++i) {
            const std::string r = result();
            const int again = limit_of(rules, m, text, r);
            if (static_cast<int>(r.size()) <= again || again >= most) break;
            most = again;
            cut_to(most);
        }
    }

    const bool changes = from != c || keep > 0;
    if (changes) ctx->cb.replace(ctx, from, c, put.data(), put.data() + keep);
    settle(ctx, from + static_cast<int>(keep));
    const std::string now = text_now(ctx);
    int caret, unused;
    OGLE_get_selection_ctx(ctx, &unused, &caret);
    m.full = m.cut_short;
    if (m.full) {
        m.full_at = caret;
        m.full_size = now.size();
    }
    if (typed) {
        m.run_start = goes_on ? std::min(m.run_start, from) : from;
        m.run_end = caret;
        m.run_size = now.size();
    } else {
        // A paste ends the run: what is typed after it starts another, and
        // a character it cannot complete never takes the pasted text with it.
        m.run_start = -1;
    }
    note_name_stop(rules, m, now, changes);
    return changes;
}

text_key text_edit_key(OGLE_context* ctx, text_edit_memory& m, const text_edit_rules& rules, int ch, int code,
                       int flags)
{
    if (flags & BTN_key_released) return text_key::ignored;
    // Every key but one that types makes a new start: a full editor takes
    // what is typed after a key that deletes or moves the caret.
    const bool types = ch >= key_char::space && ch != key_char::del && !(flags & BTN_key_ctrl) &&
                       code != key_code::del && code != key_code::end && code != key_code::home;
    if (!types && !((flags & BTN_key_ctrl) && code == key_code::letter_v)) m.full = false;
    // And ends the run of typing: the caret moved, or text selected, even
    // back to where the run ended, what is typed next starts another.
    if (!types) m.run_start = -1;
    const int shift = (flags & BTN_key_shift) ? 1 : 0;
    if (ch == key_char::tab) return shift ? text_key::previous : text_key::next;
    if (ch == key_char::ret) return text_key::commit;
    if (ch == key_char::escape) return text_key::cancel;
    if (rules.cells > 0) return cells_key(ctx, m, rules, ch, code, flags);
    if (flags & BTN_key_ctrl) {
        if (code == key_code::letter_x) {
            const std::string cut = selected(ctx);
            if (cut.empty()) return text_key::ignored;
            clipboard_set_text(cut);
            m.cut_short = m.lost_line_breaks = false;
            OGLE_key_ctx(ctx, key_char::backspace, 0);
            note_name_stop(rules, m, text_now(ctx), true);
            return text_key::edited;
        }
        if (code == key_code::letter_c) {
            clipboard_set_text(selected(ctx));
            return text_key::ignored;
        }
        if (code == key_code::letter_v) {
            std::string pasted;
            if (!clipboard_get_text(pasted)) return text_key::ignored;
            text_edit_insert(ctx, m, rules, pasted, false);
            return text_key::edited;
        }
    }
    if (code == key_code::del) {
        m.cut_short = m.lost_line_breaks = false;
        const size_t before = text_now(ctx).size();
        delete_forward(ctx);
        const std::string now = text_now(ctx);
        note_name_stop(rules, m, now, now.size() != before);
        return text_key::edited;
    }
    if (code == key_code::end || code == key_code::home) {
        OGLE_home_end_ctx(ctx, code == key_code::end, shift);
        return text_key::edited;
    }
    if (ch == key_char::backspace) {
        m.cut_short = m.lost_line_breaks = false;
        const size_t before = text_now(ctx).size();
        OGLE_key_ctx(ctx, key_char::backspace, 0);
        const std::string now = text_now(ctx);
        note_name_stop(rules, m, now, now.size() != before);
        return text_key::edited;
    }
    if (const int arrow = arrow_of(ch, code)) {
        OGLE_key_ctx(ctx, arrow, shift);
        return text_key::edited;
    }
    // Keys that type nothing (a character 0, a control code) put no bytes
    // into the text.
    if (ch < key_char::space || ch == key_char::del) return text_key::ignored;
    char bytes[4];
    const int n = BTN_utf8_encode(static_cast<unsigned>(ch), bytes);
    if (n < 1 || n > 4) return text_key::ignored;
    text_edit_insert(ctx, m, rules, std::string(bytes, static_cast<size_t>(n)), true);
    return text_key::edited;
}

bool text_edit_full(OGLE_context* ctx, const text_edit_memory& m)
{
    if (!m.full) return false;
    int a, c;
    OGLE_get_selection_ctx(ctx, &a, &c);
    return a == c && c == m.full_at && text_now(ctx).size() == m.full_size;
}

int text_edit_full_colour() { return text_edit_held_colour; }

void text_edit_draw_caret(const float r[4], bool full, int colour)
{
    OGL_draw_line(full ? text_edit_full_colour() : colour, ui_palette.pulse, r[0], r[1], r[0], r[3]);
}

void text_edit_draw_selection(const float r[4], int colour)
{
    OGL_draw_rect(colour, 1, r[0], r[1], r[2] - r[0], r[3] - r[1]);
}

void text_edit_draw_full_outline(float left, float bottom, float right, float top)
{
    const int colour = text_edit_full_colour();
    const float l = left + 1, r = right - 1, b = bottom + 1, t = top - 1;
    OGL_draw_line(colour, 1, l, b, r, b);
    OGL_draw_line(colour, 1, l, t, r, t);
    OGL_draw_line(colour, 1, l, b, l, t);
    OGL_draw_line(colour, 1, r, b, r, t);
}
