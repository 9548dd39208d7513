/*
 * Measures text drawn by the program against pictures of the same text made by hb-view.
 * hb_view_picture runs that tool and reads its PNG; seen_ink makes a picture of the same kind, 0
 * for no ink and 255 for full, from two frames, one with the text and one without. The two expect
 * functions take letters alone and letters with marks from both sides, and compare size, amount of
 * ink, reach and the columns the marks stand over. Positions are taken relative to each side's own
 * letters, so the two sides need not share an origin.
 */
#include "support/hb_view_pictures.h"

#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>

#include "ogl/OGL_font.h"

// POSIX leaves this declaration to the program; through it hb-view inherits the tests'
// environment.
extern char** environ;

const std::vector<mark_stack>& living_script_stacks()
{
    // Each entry gives a label, the text with marks, the same letters without them, and the font
    // file below the root folder. The "spelt out" entry is the first one's letter again, as E and
    // two combining marks instead of one code point.
    static const std::vector<mark_stack> stacks = {
        {"Vietnamese E circumflex acute", "\u1EBE", "E", "fonts/DejaVuSans.ttf"},
        {"Vietnamese A breve dot below", "\u1EB6", "A", "fonts/DejaVuSans.ttf"},
        {"Vietnamese A breve tilde", "\u1EB4", "A", "fonts/DejaVuSans.ttf"},
        {"Vietnamese O circumflex grave", "\u1ED2", "O", "fonts/DejaVuSans.ttf"},
        {"Vietnamese A circumflex hook above", "\u1EA8", "A", "fonts/DejaVuSans.ttf"},
        {"Vietnamese A circumflex tilde", "\u1EAA", "A", "fonts/DejaVuSans.ttf"},
        {"Vietnamese, spelt out", "E\u0302\u0301", "E", "fonts/DejaVuSans.ttf"},
        {"Thai po pla, sara ii, mai tho", "\u0E1B\u0E35\u0E49", "\u0E1B", "fonts/NotoSansThai-Regular.ttf"},
        {"Thai fo fan, sara ue, mai ek", "\u0E1F\u0E37\u0E48", "\u0E1F", "fonts/NotoSansThai-Regular.ttf"},
        {"Devanagari reph, i", "\u0930\u094D\u0915\u093F", "\u0915", "fonts/NotoSansDevanagari-Regular.ttf"},
        {"Devanagari vocalic r, candrabindu", "\u0915\u0943\u0901", "\u0915", "fonts/NotoSansDevanagari-Regular.ttf"},
        {"Arabic harakat", "\u0645\u064F\u062D\u064E\u0645\u064E\u0651\u062F", "\u0645\u062D\u0645\u062F",
         "fonts/DejaVuSans.ttf"},
        {"Hebrew points", "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", "\u05E9\u05DC\u05D5\u05DD",
         "fonts/DejaVuSans.ttf"},
        // Marks below a descending letter or a subscript, deeper than the
        // letters' own descent.
        {"Khmer u under a subscript", "\u1780\u17D2\u178F\u17BB", "\u1780\u17D2\u178F",
         "fonts/NotoSansKhmer-Regular.ttf"},
        {"Khmer uu under a subscript", "\u1780\u17D2\u178F\u17BC", "\u1780\u17D2\u178F",
         "fonts/NotoSansKhmer-Regular.ttf"},
        {"Khmer ua under a subscript", "\u179F\u17D2\u1794\u17BD", "\u179F\u17D2\u1794",
         "fonts/NotoSansKhmer-Regular.ttf"},
        {"Arabic kasra under a final jeem", "\u062D\u062C\u0650", "\u062D\u062C", "fonts/DejaVuSans.ttf"},
        {"Arabic kasratan under a final yeh", "\u0628\u064A\u064D", "\u0628\u064A", "fonts/DejaVuSans.ttf"},
        {"Devanagari vocalic rr", "\u0915\u0944", "\u0915", "fonts/NotoSansDevanagari-Regular.ttf"},
        {"Thai do chada, sara u", "\u0E0E\u0E38", "\u0E0E", "fonts/NotoSansThai-Regular.ttf"},
        {"Thai po pla, sara uu", "\u0E1B\u0E39", "\u0E1B", "fonts/NotoSansThai-Regular.ttf"},
    };
    return stacks;
}

// The amount adds up all ink, however faint, in whole pixels' worth, while the edges heed only
// values above 40, so that a faint smoothed rim does not move them. Pixels of 30 and 225 add up to
// 1, yet only the second can set an edge. A negative top or left means not yet set, so a picture
// without such a pixel keeps its negative top, which the expect functions check.
ink_extent extent_of(const ink_picture& p)
{
    ink_extent e;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            e.amount += static_cast<float>(p.at(x, y)) / 255.0f;
            if (p.at(x, y) <= 40) continue;
            if (e.top < 0) e.top = y;
            e.bottom = y;
            if (e.left < 0 || x < e.left) e.left = x;
            if (x > e.right) e.right = x;
        }
    return e;
}

// Gives each column's share of the ink that text has beyond letters. Slots are counted from 8
// columns left of the letters' edge, leaving room for a mark that hangs out there: with left at
// 24, column 30 goes to slot 14. Both pictures must have their letters at the same place, or the
// shift itself counts as marks.
std::vector<float> marks_by_column(const ink_picture& letters, const ink_picture& text, int left)
{
    const int w = std::max(letters.w, text.w), h = std::max(letters.h, text.h);
    std::vector<float> share(static_cast<size_t>(std::max(w - left + 8, 0)), 0.0f);
    float total = 0;
    for (int x = left - 8; x < w; ++x) {
        float more = 0;
        for (int y = 0; y < h; ++y) more += static_cast<float>(text.at(x, y) - letters.at(x, y)) / 255.0f;
        // A column where the text has no more ink than the letters adds nothing, so the shares are
        // never negative.
        if (more <= 0) continue;
        share[static_cast<size_t>(x - left + 8)] += more;
        total += more;
    }
    // The shares now add up to 1, so heavier and lighter marks can be compared by place alone;
    // with no added ink they stay 0.
    for (float& s : share) s /= total > 0 ? total : 1;
    return share;
}

// Adds up the gaps between the two running sums, which is how many columns the shares would have
// to move, on average, to match. All of a in slot 3 and all of b in slot 5 differ by 1 at slots 3
// and 4, so the result is 2. The shorter list counts as 0 past its end.
float columns_apart(const std::vector<float>& a, const std::vector<float>& b)
{
    float sum_a = 0, sum_b = 0, apart = 0;
    for (size_t x = 0; x < std::max(a.size(), b.size()); ++x) {
        sum_a += x < a.size() ? a[x] : 0;
        sum_b += x < b.size() ? b[x] : 0;
        apart += std::abs(sum_a - sum_b);
    }
    return apart;
}

// Finds how many rows lower the letters lie in the stack's picture (negative: higher), trying up
// to 10 rows and 20 columns each way. Only pixels where the letters have ink are compared, so
// marks standing clear of them do not disturb the match.
int rows_apart(const ink_picture& letters, const ink_picture& stack)
{
    float best = -1;
    int best_rows = 0;
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -20; dx <= 20; ++dx) {
            float apart = 0;
            for (int y = 0; y < letters.h; ++y)
                for (int x = 0; x < letters.w; ++x)
                    if (letters.at(x, y) > 40) apart += static_cast<float>(std::abs(stack.at(x + dx, y + dy) - letters.at(x, y)));
            // On a tie the smaller move wins, so letters without ink give 0 and not the first row
            // tried.
            if (best < 0 || apart < best || (apart == best && std::abs(dy) < std::abs(best_rows))) {
                best = apart;
                best_rows = dy;
            }
        }
    return best_rows;
}

// Row y takes the old row y - rows, so a negative count moves the picture up. The size stays, and
// ink pushed past an edge is lost. The sign agrees with rows_apart: moving the letters by its
// result lays them on the stack's.
ink_picture moved_down(const ink_picture& p, int rows)
{
    ink_picture m = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            m.ink[static_cast<size_t>(y) * static_cast<size_t>(p.w) + static_cast<size_t>(x)] =
                static_cast<unsigned char>(p.at(x, y - rows));
    return m;
}

namespace {
// Runs a program with these arguments and waits for it; its exit code, or
// -1 when it could not be started or did not exit.  *start_error gets
// posix_spawnp's error.
int run_program(const std::vector<std::string>& args, int* start_error)
{
    std::vector<char*> argv;
    // The pointers borrow the strings of args, which outlive the call. No shell takes part, so the
    // sample text needs no quoting.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    *start_error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (*start_error != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait; only another error gives up on the child.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A pixel's luminance from its channels as they are stored (blending
// mixes them so: a glyph's coverage changes it in proportion).
float luminance(const unsigned char* p)
{
    // The weights add up to 1, so white gives 1 and black 0; a fourth channel is not read.
    return (0.2126f * static_cast<float>(p[0]) + 0.7152f * static_cast<float>(p[1]) +
            0.0722f * static_cast<float>(p[2])) /
           255.0f;
}
}  // namespace

// The folder is joined to the file name as it stands, so it must end in a slash. White text on
// black makes each gray value the ink itself. A failure is reported to the running test and, when
// the picture cannot be read, an empty one is returned.
ink_picture hb_view_picture(const std::string& font_file, const std::string& text, const std::string& folder)
{
    const std::string out = folder + "hb-view.png";
    // Written with a point whatever the process's locale.
    std::ostringstream size;
    size.imbue(std::locale::classic());
    size << OGL_font_size;
    int start_error = 0;
    const int code = run_program({"hb-view", "--font-file=" + std::string(FRAMBECK_ROOT_DIR) + "/" + font_file,
                                  "--font-size=" + size.str(), "--margin=24", "--background=000000",
                                  "--foreground=FFFFFF", "--output-format=png", "--output-file=" + out,
                                  "--text=" + text},
                                 &start_error);
    EXPECT_EQ(start_error, 0) << "hb-view could not be started (" << std::strerror(start_error)
                              << "): scripts/deps.sh installs it with libharfbuzz-bin";
    EXPECT_EQ(code, 0) << "hb-view failed";
    ink_picture p;
    png_image image;
    // libpng wants the structure zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, out.c_str())) {
        ADD_FAILURE() << "hb-view's picture cannot be read";
        return p;
    }
    // The format must be chosen before the size is computed: gray takes one byte a pixel, so the
    // buffer holds w * h bytes, row after row without gaps.
    image.format = PNG_FORMAT_GRAY;
    p.w = static_cast<int>(image.width);
    p.h = static_cast<int>(image.height);
    p.ink.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.ink.data(), 0, nullptr)) {
        ADD_FAILURE() << "hb-view's picture cannot be read";
        return ink_picture();
    }
    return p;
}

// Finds the greatest change of luminance the text made in the rectangle, both ends included; it is
// on the scale that seen_ink takes as full. Both frames hold four bytes a pixel and must be
// equally long, since only the first one's length is checked.
float full_change(const std::vector<unsigned char>& with_text, const std::vector<unsigned char>& without_text,
                  int frame_width, int x0, int y0, int x1, int y1)
{
    float most = 0;
    const size_t frame_pixels = with_text.size() / 4;
    for (int y = std::max(y0, 0); y <= y1; ++y)
        for (int x = std::max(x0, 0); x <= x1 && x < frame_width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(frame_width) + static_cast<size_t>(x);
            if (i < frame_pixels)
                most = std::max(most, std::abs(luminance(&with_text[i * 4]) - luminance(&without_text[i * 4])));
        }
    return most;
}

// Turns the text's change of each pixel into ink from 0 to 255. The rectangle includes both ends,
// and parts of it outside the frame stay 0, so the picture keeps the size asked for.
ink_picture seen_ink(const std::vector<unsigned char>& with_text, const std::vector<unsigned char>& without_text,
                     int frame_width, int x0, int y0, int x1, int y1, float full)
{
    ink_picture p;
    p.w = std::max(0, x1 - x0 + 1);
    p.h = std::max(0, y1 - y0 + 1);
    p.ink.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h), 0);
    const size_t frame_pixels = with_text.size() / 4;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(frame_width) + static_cast<size_t>(x);
            if (x < 0 || y < 0 || x >= frame_width || i >= frame_pixels) continue;
            const float under = luminance(&without_text[i * 4]), now = luminance(&with_text[i * 4]);
            // Without a given full change, the greatest one possible from the pixel underneath is
            // used. From 0.5 to 0.75 is half of the possible 0.5 and gives 128; with full at 0.25
            // the same pixel gives 255.
            const float most = full > 0 ? full : std::max(under, 1.0f - under);
            const float share = most > 0 ? std::min(1.0f, std::abs(now - under) / most) : 0.0f;
            // Rows are turned over: with y0 at 10 and y1 at 19, frame row 19 becomes picture row 0
            // and frame row 10 becomes row 9.
            p.ink[static_cast<size_t>(y1 - y) * static_cast<size_t>(p.w) + static_cast<size_t>(x - x0)] =
                static_cast<unsigned char>(std::lround(255.0f * share));
        }
    return p;
}

void expect_as_hb_view_draws(const ink_picture& our_letters_drawn, const ink_picture& our_stack_drawn,
                             const ink_picture& their_letters_drawn, const ink_picture& their_stack_drawn,
                             const std::string& where)
{
    SCOPED_TRACE(where);
    const ink_extent our_letters = extent_of(our_letters_drawn), our_stack = extent_of(our_stack_drawn);
    const ink_extent their_letters = extent_of(their_letters_drawn), their_stack = extent_of(their_stack_drawn);
    // Without letters the edges mean nothing, so the checks stop here; ASSERT leaves this function
    // only, and the caller goes on.
    ASSERT_GE(our_letters.top, 0) << "no letters drawn";
    ASSERT_GE(their_letters.top, 0) << "hb-view drew no letters";
    EXPECT_NEAR(our_letters.bottom - our_letters.top, their_letters.bottom - their_letters.top, 1) << "height";
    EXPECT_NEAR(our_letters.right - our_letters.left, their_letters.right - their_letters.left, 1) << "width";

    const float our_marks = our_stack.amount - our_letters.amount;
    const float their_marks = their_stack.amount - their_letters.amount;
    EXPECT_GE(our_marks, 0.9f * their_marks) << "the marks' ink, in pixels' worth";
    // The reach is a lower limit with one row of allowance: where hb-view's marks rise 6 rows
    // above its letters, ours must rise at least 5, and more is accepted.
    EXPECT_GE(our_letters.top - our_stack.top, their_letters.top - their_stack.top - 1) << "reach above";
    EXPECT_GE(our_stack.bottom - our_letters.bottom, their_stack.bottom - their_letters.bottom - 1) << "reach below";
    EXPECT_LE(columns_apart(marks_by_column(our_letters_drawn, our_stack_drawn, our_letters.left),
                            marks_by_column(their_letters_drawn, their_stack_drawn, their_letters.left)),
              2.0f)
        << "the marks stand over other columns than hb-view's";
}

const std::vector<mark_stack>& stacks_over_and_under()
{
    static const std::vector<mark_stack> stacks = {
        {"Thai po pla, sara ii, mai ek", "\u0E1B\u0E35\u0E48", "\u0E1B", "fonts/NotoSansThai-Regular.ttf"},
        {"Thai po pla, sara ii", "\u0E1B\u0E35", "\u0E1B", "fonts/NotoSansThai-Regular.ttf"},
        {"Thai fo fan, sara ue, mai tho", "\u0E1F\u0E37\u0E49", "\u0E1F", "fonts/NotoSansThai-Regular.ttf"},
        {"Lao po, ii, mai ek", "\u0E9B\u0EB5\u0EC8", "\u0E9B", "fonts/DejaVuSans.ttf"},
        {"Khmer ka, u", "\u1780\u17BB", "\u1780", "fonts/NotoSansKhmer-Regular.ttf"},
        {"Khmer u under a subscript", "\u1780\u17D2\u178F\u17BB", "\u1780\u17D2\u178F",
         "fonts/NotoSansKhmer-Regular.ttf"},
        {"Hebrew bet, hiriq", "\u05D1\u05B4", "\u05D1", "fonts/DejaVuSans.ttf"},
        {"Hebrew shin, qamats, shin dot", "\u05E9\u05B8\u05C1", "\u05E9", "fonts/DejaVuSans.ttf"},
    };
    return stacks;
}

namespace {
// The letters' picture moved up or down to lie on the letters of the
// text's, where a box that places each line moved one and not the other.
ink_picture on_the_text(const ink_picture& letters, const ink_picture& text)
{
    // A positive dy moves the letters down.
    const auto moved = [&](int dy) {
        ink_picture p = letters;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                p.ink[static_cast<size_t>(y) * static_cast<size_t>(p.w) + static_cast<size_t>(x)] =
                    static_cast<unsigned char>(letters.at(x, y - dy));
        return p;
    };
    int best = 0;
    long best_overlap = -1;
    // Each pixel adds the lesser of the two inks, so 200 over 120 adds 120, and marks beyond the
    // letters cost nothing. On a tie the first move tried stays.
    for (int dy = -10; dy <= 10; ++dy) {
        long overlap = 0;
        for (int y = 0; y < letters.h; ++y)
            for (int x = 0; x < letters.w; ++x) overlap += std::min(letters.at(x, y - dy), text.at(x, y));
        if (overlap > best_overlap) best_overlap = overlap, best = dy;
    }
    return moved(best);
}
}  // namespace

// Makes the checks of expect_as_hb_view_draws, but with closer set it accepts marks set nearer to
// the letters than hb-view's.
void expect_marks_as_hb_view_draws_them(const ink_picture& our_letters_as_drawn, const ink_picture& our_text_drawn,
                                         const ink_picture& their_letters_drawn, const ink_picture& their_text_drawn,
                                         bool closer)
{
    // The letters are first laid on those of the text, since a difference in line placement would
    // otherwise count as reach and as ink of the marks.
    const ink_picture our_letters_drawn = closer ? on_the_text(our_letters_as_drawn, our_text_drawn) : our_letters_as_drawn;
    const ink_extent our_letters = extent_of(our_letters_drawn), our_text = extent_of(our_text_drawn);
    const ink_extent their_letters = extent_of(their_letters_drawn), their_text = extent_of(their_text_drawn);
    ASSERT_GE(our_letters.top, 0);
    ASSERT_GE(their_letters.top, 0);
    EXPECT_NEAR(our_letters.bottom - our_letters.top, their_letters.bottom - their_letters.top, 1) << "height";
    EXPECT_NEAR(our_letters.right - our_letters.left, their_letters.right - their_letters.left, 1) << "width";
    const float our_marks = our_text.amount - our_letters.amount;
    const float their_marks = their_text.amount - their_letters.amount;
    EXPECT_GE(our_marks, 0.9f * their_marks) << "the marks' ink, in pixels' worth";
    const int their_above = their_letters.top - their_text.top, their_below = their_text.bottom - their_letters.bottom;
    // Where hb-view's marks rise 6 rows, ours need 5, or just 1 with closer set; where they do not
    // rise at all, closer asks for 0.
    EXPECT_GE(our_letters.top - our_text.top, closer ? std::min(their_above, 1) : their_above - 1) << "reach above";
    EXPECT_GE(our_text.bottom - our_letters.bottom, closer ? std::min(their_below, 1) : their_below - 1)
        << "reach below";
    // The limit of two columns holds with closer set too: marks may move towards the letters, not
    // sideways.
    EXPECT_LE(columns_apart(marks_by_column(our_letters_drawn, our_text_drawn, our_letters.left),
                            marks_by_column(their_letters_drawn, their_text_drawn, their_letters.left)),
              2.0f)
        << "the marks stand over other columns than hb-view's";
}
