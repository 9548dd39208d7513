// The text-editing engine: selection, word-wrapped layout, hit tests,
// editing keys, scrolling to the caret and drawing, all through the
// client's callbacks.
#include "gui/textedit/OGLE.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/graphemes.h"
#include "base/line_breaks.h"
#include "gui/textedit/text_keys.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

struct text_view {
    const char* begin = nullptr;
    const char* end = nullptr;
    int length() const { return static_cast<int>(end - begin); }
};

text_view text_of(OGLE_context* ctx)
{
    text_view t;
    ctx->cb.text_range(ctx, &t.begin, &t.end);
    if (!t.begin || t.end < t.begin) t.end = t.begin;
    return t;
}

int line_count(OGLE_context* ctx) { return std::max<int>(1, static_cast<int>(ctx->line_starts.size())); }

// The byte range of line i.
void line_span(OGLE_context* ctx, const text_view& t, int i, int* start, int* end)
{
    const std::vector<int>& ls = ctx->line_starts;
    const int n = static_cast<int>(ls.size());
    *start = (i >= 0 && i < n) ? std::min(ls[static_cast<size_t>(i)], t.length()) : 0;
    *end = (i + 1 < n) ? std::min(ls[static_cast<size_t>(i) + 1], t.length()) : t.length();
    if (*end < *start) *end = *start;
}

// The same without the line break that ends the line, so that a point right
// of a line's end finds the end of that line, not the start of the next.
void line_span_without_break(OGLE_context* ctx, const text_view& t, int i, int* start, int* end)
{
    line_span(ctx, t, i, start, end);
    if (ctx->one_line) return;
    // A line ends in at most one break, which may be more than one byte
    // (CR LF, NEL, the separators).
    for (int n = 3; n >= 1; --n)
        if (*end - n >= *start && line_break_length(t.begin + *end - n, t.begin + *end) == n) {
            *end -= n;
            break;
        }
}

// A line as it is drawn: its byte range (without its line break), its
// characters and the caret's stops in it.
struct drawn_line {
    int start = 0, end = 0;
    OGL_line_carets carets;
    int length() const { return end - start; }
};

drawn_line line_as_drawn(OGLE_context* ctx, const text_view& t, int i)
{
    drawn_line d;
    line_span_without_break(ctx, t, i, &d.start, &d.end);
    if (d.end > d.start) ctx->cb.line_as_drawn(ctx, t.begin + d.start, t.begin + d.end, &d.carets);
    if (d.carets.stops.empty()) d.carets.stops.push_back({0, 0});
    return d;
}

// Where the caret at rel (an offset from the line's start) is drawn.
float caret_x_in(const drawn_line& d, int rel) { return d.carets.caret_x(rel); }

// The offset (from the line's start) of the caret a point x puts.
int offset_at_x(const drawn_line& d, float x) { return d.carets.index_at(x); }

// The caret position next to the one at rel on screen, left (direction -1)
// or right (1); -1 when the caret stands at that end of the line.  Stops
// drawn at one x are one position.
int step_on_screen(const drawn_line& d, int rel, int direction)
{
    std::vector<std::pair<float, int>> stops;
    for (const OGL_caret_stop& s : d.carets.stops) stops.emplace_back(s.x, s.at);
    std::sort(stops.begin(), stops.end());
    const float x = caret_x_in(d, rel);
    constexpr float apart = 0.01f;
    if (direction > 0) {
        for (const auto& s : stops)
            if (s.first > x + apart) return s.second;
    } else {
        for (auto s = stops.rbegin(); s != stops.rend(); ++s)
            if (s->first < x - apart) return s->second;
    }
    return -1;
}

// The right end of a line's ink.
float line_right(const drawn_line& d)
{
    float right = 0;
    for (const OGL_text_cluster& c : d.carets.clusters) right = std::max(right, c.right);
    return right;
}

// The x spans the selection a..c (offsets in the text) covers on a line:
// one box a run, over exactly the characters it holds.
std::vector<std::pair<float, float>> selected_spans(const drawn_line& d, int a, int c)
{
    std::vector<const OGL_text_cluster*> in;
    for (const OGL_text_cluster& p : d.carets.clusters)
        if (d.start + p.at >= a && d.start + p.at < c) in.push_back(&p);
    std::sort(in.begin(), in.end(), [](const OGL_text_cluster* x, const OGL_text_cluster* y) { return x->left < y->left; });
    std::vector<std::pair<float, float>> spans;
    for (const OGL_text_cluster* p : in) {
        if (!spans.empty() && p->left <= spans.back().second + 0.01f)
            spans.back().second = std::max(spans.back().second, p->right);
        else
            spans.emplace_back(p->left, p->right);
    }
    return spans;
}

// The next character boundary after p, always forward and never past end.
const char* step_char(OGLE_context* ctx, const char* p, const char* end)
{
    const char* q = ctx->cb.next_char(ctx, p);
    if (q <= p) q = p + 1;
    return q > end ? end : q;
}

// After an edit: the caret between two characters of the text as it now
// is (forward when text was put in), the text laid out, the caret in view.
void finish_edit(OGLE_context* ctx, int forward)
{
    ctx->moving_end = 1;
    OGLE_keep_on_boundaries(ctx, forward);
    OGLE_relayout_from(ctx, 0);
    OGLE_scroll_to_caret_ctx(ctx);
}

// The character boundary at or after (at or before) an offset, by the
// client's steps: the end of the character that holds the byte before it
// (the start of the one that holds the byte at it).
int boundary_at_or_after(OGLE_context* ctx, int offset, int length)
{
    if (offset <= 0 || offset >= length) return std::clamp(offset, 0, length);
    const int start = ctx->cb.prev_offset(ctx, offset);
    if (start < 0 || start >= offset) return offset;
    const int end = ctx->cb.next_offset(ctx, start);
    return end >= offset && end <= length ? end : offset;
}

int boundary_at_or_before(OGLE_context* ctx, int offset, int length)
{
    if (offset <= 0 || offset >= length) return std::clamp(offset, 0, length);
    const int end = ctx->cb.next_offset(ctx, offset);
    if (end <= offset || end > length) return offset;
    const int start = ctx->cb.prev_offset(ctx, end);
    return start >= 0 && start <= offset ? start : offset;
}

}  // namespace

// ---------------------------------------------------------------- context level
OGLE_context* OGLE_new_context(const OGLE_callbacks& callbacks, void* user)
{
    OGLE_context* ctx = new OGLE_context;
    ctx->cb = callbacks;
    ctx->user = user;
    return ctx;
}

void OGLE_free_context(OGLE_context* ctx) { delete ctx; }

void OGLE_get_selection_ctx(OGLE_context* ctx, int* anchor, int* caret)
{
    *anchor = ctx->anchor;
    *caret = ctx->caret;
}

void OGLE_set_selection_ctx(OGLE_context* ctx, int anchor, int caret)
{
    ctx->anchor = anchor;
    ctx->caret = caret;
    OGLE_normalise_selection(ctx);
}

void OGLE_normalise_selection(OGLE_context* ctx)
{
    if (ctx->caret < ctx->anchor) {
        std::swap(ctx->caret, ctx->anchor);
        ctx->moving_end = ctx->moving_end ? 0 : 1;
    }
    const int len = text_of(ctx).length();
    ctx->anchor = std::clamp(ctx->anchor, 0, len);
    ctx->caret = std::clamp(ctx->caret, 0, len);
}

int OGLE_wrap_measure(OGLE_context* ctx, const char* from, const char* end, float width)
{
    int used = 0;
    float w = 0;
    const char* p = from;
    for (;;) {
        // White space up to the next word or line break.
        const char* q = p;
        while (q < end && is_blank(*q)) q = step_char(ctx, q, end);
        if (q > p) {
            w += ctx->cb.text_width(ctx, p, q);
            used += static_cast<int>(q - p);
            p = q;
        }
        if (p >= end) return used;
        if (const int n = line_break_length(p, end)) return used + n;  // the break belongs to the line
        const char* word_end = ctx->cb.skip_spaces(ctx, p, end);
        if (word_end <= p) word_end = step_char(ctx, p, end);
        if (word_end > end) word_end = end;
        // A word ends at a line break the client's blanks do not know of.
        for (const char* q = p; q < word_end; ++q)
            if (line_break_length(q, end)) {
                word_end = q > p ? q : word_end;
                break;
            }
        w += ctx->cb.text_width(ctx, p, word_end);
        // An over-long word at the start of a line is cut after its first
        // character a user sees (never inside it), so the layout always
        // advances.
        if (w > width) return used ? used : static_cast<int>(grapheme_end_after(std::string(p, word_end), 0));
        used += static_cast<int>(word_end - p);
        p = word_end;
    }
}

void OGLE_relayout_from(OGLE_context* ctx, int)
{
    float box[4];
    ctx->cb.text_origin(ctx, box);
    const float width = box[2] - box[0];
    const text_view t = text_of(ctx);
    const int len = t.length();
    ctx->line_starts.assign(1, 0);
    int start = 0;
    while (start < len && !ctx->one_line) {
        const int n = OGLE_wrap_measure(ctx, t.begin + start, t.end, width);
        if (n <= 0) break;
        start += n;
        if (start >= len) break;
        ctx->line_starts.push_back(start);
    }
    ctx->cb.text_height(ctx, ctx->cb.line_height(ctx) * static_cast<float>(ctx->line_starts.size()));
}

int OGLE_line_lookup(OGLE_context* ctx, int offset)
{
    const std::vector<int>& ls = ctx->line_starts;
    if (ls.empty()) return 0;
    // Bisection for the greatest start not above the offset.
    int lo = 0, hi = static_cast<int>(ls.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (ls[static_cast<size_t>(mid)] <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int OGLE_hit_test(OGLE_context* ctx, float x, float y)
{
    float box[4];
    ctx->cb.text_origin(ctx, box);
    const text_view t = text_of(ctx);
    x = std::clamp(x, box[0], std::max(box[0], box[2]));
    const float lh = ctx->cb.line_height(ctx);
    const int line = lh > 0 ? static_cast<int>(std::floor((box[3] - y) / lh)) : 0;
    if (line < 0) return 0;
    if (line >= line_count(ctx)) return t.length();
    const drawn_line d = line_as_drawn(ctx, t, line);
    return std::clamp(d.start + offset_at_x(d, x - box[0]), d.start, d.end);
}

void OGLE_click_ctx(OGLE_context* ctx, float x, float y, int extend)
{
    ctx->wanted_x = -1;
    const int p = OGLE_hit_test(ctx, x, y);
    if (!extend) {
        ctx->anchor = ctx->caret = p;
        ctx->moving_end = 1;
    } else if (p < ctx->anchor) {
        ctx->anchor = p;
        ctx->moving_end = 0;
    } else {
        ctx->caret = p;
        ctx->moving_end = 1;
    }
    OGLE_normalise_selection(ctx);
    OGLE_scroll_to_caret_ctx(ctx);
}

void OGLE_drag_ctx(OGLE_context* ctx, float x, float y)
{
    ctx->wanted_x = -1;
    const int p = OGLE_hit_test(ctx, x, y);
    if (ctx->moving_end)
        ctx->caret = p;
    else
        ctx->anchor = p;
    OGLE_normalise_selection(ctx);
    OGLE_scroll_to_caret_ctx(ctx);
}

int OGLE_vertical_move(OGLE_context* ctx, int offset, int direction, float* wanted_x)
{
    const text_view t = text_of(ctx);
    const int line = OGLE_line_lookup(ctx, offset);
    if (*wanted_x == -1) *wanted_x = OGLE_caret_x(ctx, offset);
    const int target = line + direction;
    if (target < 0) return 0;
    if (target >= line_count(ctx)) return t.length();
    const drawn_line d = line_as_drawn(ctx, t, target);
    return std::clamp(d.start + offset_at_x(d, *wanted_x), d.start, d.end);
}

float OGLE_caret_x(OGLE_context* ctx, int offset)
{
    const text_view t = text_of(ctx);
    offset = std::clamp(offset, 0, t.length());
    const drawn_line d = line_as_drawn(ctx, t, OGLE_line_lookup(ctx, offset));
    return caret_x_in(d, std::clamp(offset, d.start, d.end) - d.start);
}

namespace {
// The offset one caret position left (direction -1) or right (1) of offset
// on screen.  At that end of its line the caret goes on to the line before
// or after by the text's order, or stays.
int move_on_screen(OGLE_context* ctx, int offset, int direction)
{
    const text_view t = text_of(ctx);
    offset = std::clamp(offset, 0, t.length());
    const int line = OGLE_line_lookup(ctx, offset);
    const drawn_line d = line_as_drawn(ctx, t, line);
    const int to = step_on_screen(d, std::clamp(offset, d.start, d.end) - d.start, direction);
    if (to >= 0) return d.start + to;
    const int beyond = direction < 0 ? ctx->cb.prev_offset(ctx, offset) : ctx->cb.next_offset(ctx, offset);
    if (beyond < 0 || beyond > t.length() || OGLE_line_lookup(ctx, beyond) == line) return offset;
    return beyond;
}
}  // namespace

void OGLE_key_ctx(OGLE_context* ctx, int key, int extend)
{
    if (key != key_char::up && key != key_char::down) ctx->wanted_x = -1;
    int& moving = ctx->moving_end ? ctx->caret : ctx->anchor;
    const bool collapsed = ctx->anchor == ctx->caret;
    switch (key) {
    case key_char::backspace:
        if (!collapsed) {
            ctx->cb.replace(ctx, ctx->anchor, ctx->caret, nullptr, nullptr);
            ctx->caret = ctx->anchor;
        } else if (ctx->anchor > 0) {
            const int prev = std::max(0, ctx->cb.prev_offset(ctx, ctx->anchor));
            ctx->cb.replace(ctx, prev, ctx->anchor, nullptr, nullptr);
            ctx->anchor = ctx->caret = prev;
        }
        finish_edit(ctx, 0);
        return;
    case key_char::left:
    case key_char::right: {
        // By what is seen: Right moves right on screen whichever way the
        // text under the caret reads.  A selection collapses to its end on
        // that side.
        const int direction = key == key_char::left ? -1 : 1;
        if (extend) {
            moving = move_on_screen(ctx, moving, direction);
        } else if (collapsed) {
            ctx->anchor = ctx->caret = move_on_screen(ctx, ctx->caret, direction);
        } else {
            int end = key == key_char::left ? ctx->anchor : ctx->caret;
            if (OGLE_line_lookup(ctx, ctx->anchor) == OGLE_line_lookup(ctx, ctx->caret)) {
                const float xa = OGLE_caret_x(ctx, ctx->anchor), xc = OGLE_caret_x(ctx, ctx->caret);
                if (xa != xc) end = (xa < xc) == (key == key_char::left) ? ctx->anchor : ctx->caret;
            }
            ctx->anchor = ctx->caret = end;
        }
        break;
    }
    case key_char::up:
    case key_char::down: {
        const int direction = key == key_char::up ? -1 : 1;
        if (extend)
            moving = OGLE_vertical_move(ctx, moving, direction, &ctx->wanted_x);
        else if (collapsed)
            ctx->anchor = ctx->caret = OGLE_vertical_move(ctx, ctx->caret, direction, &ctx->wanted_x);
        else if (key == key_char::up)
            ctx->caret = ctx->anchor;
        else
            ctx->anchor = ctx->caret;
        break;
    }
    default: {
        const char byte = static_cast<char>(key);
        ctx->cb.replace(ctx, ctx->anchor, ctx->caret, &byte, &byte + 1);
        ctx->anchor = ctx->caret = ctx->anchor + 1;
        finish_edit(ctx, 1);
        return;
    }
    }
    OGLE_normalise_selection(ctx);
    OGLE_scroll_to_caret_ctx(ctx);
}

void OGLE_home_end_ctx(OGLE_context* ctx, int to_end, int extend)
{
    const int target = to_end ? text_of(ctx).length() : 0;
    if (extend) {
        (ctx->moving_end ? ctx->caret : ctx->anchor) = target;
    } else {
        ctx->anchor = ctx->caret = target;
        ctx->moving_end = 1;
    }
    ctx->wanted_x = -1;
    OGLE_normalise_selection(ctx);
    OGLE_scroll_to_caret_ctx(ctx);
}

void OGLE_text_replaced(OGLE_context* ctx, int start, int end, const char* new_start, const char* new_end)
{
    const int d = static_cast<int>(new_end - new_start) - (end - start);
    if (ctx->anchor >= end) {
        ctx->anchor += d;
        ctx->caret += d;
    } else if (ctx->anchor >= start) {
        ctx->caret += d;
        if (ctx->caret < ctx->anchor) ctx->anchor = ctx->caret = std::max(ctx->anchor + d, start);
    }
    ctx->cb.replace(ctx, start, end, new_start, new_end);
    OGLE_normalise_selection(ctx);
    OGLE_keep_on_boundaries(ctx, new_end > new_start ? 1 : 0);
    OGLE_relayout_from(ctx, 0);
}

void OGLE_keep_on_boundaries(OGLE_context* ctx, int forward)
{
    OGLE_normalise_selection(ctx);
    const int length = text_of(ctx).length();
    if (ctx->anchor == ctx->caret) {
        ctx->anchor = ctx->caret = forward ? boundary_at_or_after(ctx, ctx->caret, length)
                                           : boundary_at_or_before(ctx, ctx->caret, length);
        return;
    }
    ctx->anchor = boundary_at_or_before(ctx, ctx->anchor, length);
    ctx->caret = boundary_at_or_after(ctx, ctx->caret, length);
}

float OGLE_weak_caret_x(OGLE_context* ctx, int offset)
{
    const text_view t = text_of(ctx);
    offset = std::clamp(offset, 0, t.length());
    const drawn_line d = line_as_drawn(ctx, t, OGLE_line_lookup(ctx, offset));
    return d.carets.weak_caret_x(std::clamp(offset, d.start, d.end) - d.start);
}

// ---------------------------------------------------------------- stepping
const char* OGLE_char_after(const char* begin, const char* end, const char* p)
{
    if (!begin || p < begin || p >= end) return p + 1;
    return begin + OGLE_next_boundary(begin, end, static_cast<int>(p - begin));
}

int OGLE_next_boundary(const char* begin, const char* end, int offset)
{
    const int length = begin && end > begin ? static_cast<int>(end - begin) : 0;
    if (offset >= length) return offset + 1;
    return static_cast<int>(grapheme_end_after(std::string(begin, end), static_cast<size_t>(std::max(offset, 0))));
}

int OGLE_prev_boundary(const char* begin, const char* end, int offset)
{
    if (offset <= 0) return -1;
    const int length = begin && end > begin ? static_cast<int>(end - begin) : 0;
    if (offset > length) return offset - 1;
    return static_cast<int>(grapheme_start_before(std::string(begin, end), static_cast<size_t>(offset)));
}

void OGLE_scroll_to_caret_ctx(OGLE_context* ctx)
{
    float F[4], T[4];
    ctx->cb.frame_rect(ctx, F);
    ctx->cb.text_origin(ctx, T);
    const float lh = ctx->cb.line_height(ctx);
    const text_view t = text_of(ctx);
    const int m = std::clamp(ctx->moving_end ? ctx->caret : ctx->anchor, 0, t.length());
    const int i = OGLE_line_lookup(ctx, m);
    const float y = T[3] - static_cast<float>(i + 1 - ctx->moving_end) * lh;
    const float x = T[0] + OGLE_caret_x(ctx, m);
    float scroll[2] = {F[0] - T[0], F[1] - T[1]};
    const float before[2] = {scroll[0], scroll[1]};
    if (x < F[0])
        scroll[0] = x - T[0];
    else if (x > F[2])
        scroll[0] = x - T[0] - (F[2] - F[0]);
    if (y < F[1])
        scroll[1] = y - T[1];
    else if (y > F[3])
        scroll[1] = y - T[1] - (F[3] - F[1]);
    if (scroll[0] != before[0] || scroll[1] != before[1]) ctx->cb.set_scroll(ctx, scroll);
}

void OGLE_draw_text(OGLE_context* ctx, int show_caret)
{
    float F[4], T[4];
    ctx->cb.frame_rect(ctx, F);
    ctx->cb.text_origin(ctx, T);
    const float lh = ctx->cb.line_height(ctx);
    if (lh <= 0) return;
    const text_view t = text_of(ctx);
    const int n = line_count(ctx);
    const int first = std::max(0, static_cast<int>(std::floor((T[3] - F[3]) / lh)));
    const int last = std::min(n, static_cast<int>(std::ceil((T[3] - F[1]) / lh)));
    const int a = std::clamp(ctx->anchor, 0, t.length());
    const int c = std::clamp(ctx->caret, 0, t.length());
    auto top_of = [&](int line) { return T[3] - static_cast<float>(line) * lh; };

    if (a < c) {
        const int first_sel = OGLE_line_lookup(ctx, a), last_sel = OGLE_line_lookup(ctx, c);
        for (int i = std::max(first, first_sel); i < last && i <= last_sel; ++i) {
            const drawn_line d = line_as_drawn(ctx, t, i);
            std::vector<std::pair<float, float>> spans = selected_spans(d, a, c);
            // A selection that goes on past the line takes its line break,
            // and the room right of the line, too.
            if (i < last_sel) {
                const float right = line_right(d);
                if (!spans.empty() && spans.back().second >= right)
                    spans.back().second = T[2] - T[0];
                else
                    spans.emplace_back(right, T[2] - T[0]);
            }
            // A selection that ends at the start of a line leaves nothing on it.
            for (const auto& [left, right] : spans) {
                float box[4] = {T[0] + left, top_of(i + 1), T[0] + right, top_of(i)};
                if (box[2] > box[0]) ctx->cb.caret_box(ctx, box);
            }
        }
    }
    for (int i = first; i < last; ++i) {
        int start, end;
        line_span(ctx, t, i, &start, &end);
        ctx->cb.draw_range(ctx, t.begin + start, t.begin + end, T[0], top_of(i + 1));
    }
    if (show_caret && a == c) {
        const int i = OGLE_line_lookup(ctx, c);
        if (i >= first && i < last) {
            // Where the two directions meet, the second caret (the line's
            // lower half) where a letter of the other direction goes.
            const float x = T[0] + OGLE_caret_x(ctx, c), weak = T[0] + OGLE_weak_caret_x(ctx, c);
            float box[4] = {x, top_of(i + 1), x, top_of(i)};
            ctx->cb.caret_box(ctx, box);
            if (std::fabs(weak - x) >= 0.5f) {
                float second[4] = {weak, top_of(i + 1), weak, top_of(i + 1) + lh / 2};
                ctx->cb.caret_box(ctx, second);
            }
        }
    }
}

// ---------------------------------------------------------------- class level
namespace {
OGLE* self(OGLE_context* ctx) { return static_cast<OGLE*>(ctx->user); }
}  // namespace

const OGLE_callbacks OGLE_forward = {
    [](OGLE_context* c, float r[4]) { self(c)->edit_frame_rect(r); },
    [](OGLE_context* c, float r[4]) { self(c)->edit_text_origin(r); },
    [](OGLE_context* c, float h) { self(c)->edit_text_height(h); },
    [](OGLE_context* c, float s[2]) { self(c)->edit_set_scroll(s); },
    [](OGLE_context* c, const char** b, const char** e) { self(c)->edit_text_range(b, e); },
    [](OGLE_context* c, int s, int e, const char* nb, const char* ne) { self(c)->edit_replace(s, e, nb, ne); },
    [](OGLE_context* c) { return self(c)->edit_line_height(); },
    [](OGLE_context* c, const char* f, const char* t) { return self(c)->edit_text_width(f, t); },
    [](OGLE_context* c, const char* f, const char* t, OGL_line_carets* l) { self(c)->edit_line_as_drawn(f, t, l); },
    [](OGLE_context* c, const char* f, const char* t, float x, float y) { self(c)->edit_draw_range(f, t, x, y); },
    [](OGLE_context* c, float r[4]) { self(c)->edit_caret_box(r); },
    [](OGLE_context* c, const char* f, const char* t) { return self(c)->edit_skip_spaces(f, t); },
    [](OGLE_context* c, const char* p) { return self(c)->edit_next_char(p); },
    [](OGLE_context* c, int o) { return self(c)->edit_next_offset(o); },
    [](OGLE_context* c, int o) { return self(c)->edit_prev_offset(o); },
};

OGLE::OGLE() : ctx_(OGLE_new_context(OGLE_forward, this)) {}
OGLE::~OGLE() { OGLE_free_context(ctx_); }

void OGLE::get_selection(int* anchor, int* caret) { OGLE_get_selection_ctx(ctx_, anchor, caret); }
void OGLE::set_selection(int anchor, int caret) { OGLE_set_selection_ctx(ctx_, anchor, caret); }
void OGLE::draw(int show_caret) { OGLE_draw_text(ctx_, show_caret); }
void OGLE::scroll_to_caret() { OGLE_scroll_to_caret_ctx(ctx_); }
void OGLE::click(float x, float y, int extend) { OGLE_click_ctx(ctx_, x, y, extend); }
void OGLE::drag(float x, float y) { OGLE_drag_ctx(ctx_, x, y); }
void OGLE::key(int key, int extend) { OGLE_key_ctx(ctx_, key, extend); }
void OGLE::relayout() { OGLE_relayout_from(ctx_, 0); }
