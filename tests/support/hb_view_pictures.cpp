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

extern char** environ;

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

std::vector<float> marks_by_column(const ink_picture& letters, const ink_picture& text, int left)
{
    const int w = std::max(letters.w, text.w), h = std::max(letters.h, text.h);
    std::vector<float> share(static_cast<size_t>(std::max(w - left + 8, 0)), 0.0f);
    float total = 0;
    for (int x = left - 8; x < w; ++x) {
        float more = 0;
        for (int y = 0; y < h; ++y) more += static_cast<float>(text.at(x, y) - letters.at(x, y)) / 255.0f;
        if (more <= 0) continue;
        share[static_cast<size_t>(x - left + 8)] += more;
        total += more;
    }
    for (float& s : share) s /= total > 0 ? total : 1;
    return share;
}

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

namespace {
// Runs a program with these arguments and waits for it; its exit code, or
// -1 when it could not be started or did not exit.  *start_error gets
// posix_spawnp's error.
int run_program(const std::vector<std::string>& args, int* start_error)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    *start_error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (*start_error != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

ink_picture hb_view_picture(const std::string& font_path, const std::string& text, const std::string& png_path)
{
    // Written with a point whatever the process's locale.
    std::ostringstream size;
    size.imbue(std::locale::classic());
    size << OGL_font_size;
    int start_error = 0;
    const int code = run_program({"hb-view", "--font-file=" + font_path, "--font-size=" + size.str(), "--margin=24",
                                  "--background=000000", "--foreground=FFFFFF", "--output-format=png",
                                  "--output-file=" + png_path, "--text=" + text},
                                 &start_error);
    EXPECT_EQ(start_error, 0) << "hb-view could not be started (" << std::strerror(start_error)
                              << "): scripts/deps.sh installs it with libharfbuzz-bin";
    EXPECT_EQ(code, 0) << "hb-view failed";
    ink_picture p;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png_path.c_str())) {
        ADD_FAILURE() << "hb-view's picture cannot be read";
        return p;
    }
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
    for (int dy = -10; dy <= 10; ++dy) {
        long overlap = 0;
        for (int y = 0; y < letters.h; ++y)
            for (int x = 0; x < letters.w; ++x) overlap += std::min(letters.at(x, y - dy), text.at(x, y));
        if (overlap > best_overlap) best_overlap = overlap, best = dy;
    }
    return moved(best);
}
}  // namespace

void expect_marks_as_hb_view_draws_them(const ink_picture& our_letters_as_drawn, const ink_picture& our_text_drawn,
                                         const ink_picture& their_letters_drawn, const ink_picture& their_text_drawn,
                                         bool closer)
{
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
    EXPECT_GE(our_letters.top - our_text.top, closer ? std::min(their_above, 1) : their_above - 1) << "reach above";
    EXPECT_GE(our_text.bottom - our_letters.bottom, closer ? std::min(their_below, 1) : their_below - 1)
        << "reach below";
    EXPECT_LE(columns_apart(marks_by_column(our_letters_drawn, our_text_drawn, our_letters.left),
                            marks_by_column(their_letters_drawn, their_text_drawn, their_letters.left)),
              2.0f)
        << "the marks stand over other columns than hb-view's";
}
