// The editing engine's lines are the lines the text layout draws: an
// engine measuring with the layout (the proportional font, in a real
// context) breaks a text with line breaks of every form into the same
// lines, each the same text, as the layout's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/line_breaks.h"
#include "gui/textedit/OGLE.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/canvas_fixture.h"

namespace {

// An engine client over a std::string whose text box is `wrap` points wide,
// measuring and placing its caret as the layout draws.
class layout_editor : public OGLE {
public:
    layout_editor(std::string t, float wrap_width) : text(std::move(t)), wrap(wrap_width) { relayout(); }

    std::string text;
    float wrap;

    // The engine's lines, each without its line break.
    std::vector<std::string> lines()
    {
        const std::vector<int>& starts = context()->line_starts;
        std::vector<std::string> out;
        for (size_t i = 0; i < starts.size(); ++i) {
            const int from = starts[i];
            int to = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(text.size());
            // Past the line's last character: its break, if any.
            const char* b = text.data();
            for (int k = from; k < to; ++k) {
                const int n = line_break_length(b + k, b + to);
                if (n && k + n == to) {
                    to = k;
                    break;
                }
            }
            out.push_back(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        }
        return out;
    }

    void edit_frame_rect(float r[4]) override
    {
        r[0] = 0;
        r[1] = -1000;
        r[2] = wrap;
        r[3] = 0;
    }
    void edit_text_origin(float r[4]) override
    {
        r[0] = 0;
        r[1] = -1000;
        r[2] = wrap;
        r[3] = 0;
    }
    void edit_text_height(float) override {}
    void edit_set_scroll(float[2]) override {}
    void edit_text_range(const char** b, const char** e) override
    {
        *b = text.data();
        *e = text.data() + text.size();
    }
    void edit_replace(int s, int e, const char* nb, const char* ne) override
    {
        text.replace(static_cast<size_t>(s), static_cast<size_t>(e - s), nb ? std::string(nb, ne) : std::string());
    }
    float edit_line_height() override { return 10; }
    float edit_text_width(const char* f, const char* t) override { return OGL_text_width(f, t); }
    void edit_line_as_drawn(const char* f, const char* t, OGL_line_carets* line) override
    {
        *line = OGL_text_carets(f, t);
    }
    void edit_draw_range(const char*, const char*, float, float) override {}
    void edit_caret_box(float[4]) override {}
    const char* edit_skip_spaces(const char* f, const char* t) override
    {
        while (f < t && (*f == ' ' || *f == '\t')) ++f;
        while (f < t && *f != ' ' && *f != '\t' && *f != '\n' && *f != '\r') ++f;
        return f;
    }
    const char* edit_next_char(const char* p) override
    {
        return OGLE_char_after(text.data(), text.data() + text.size(), p);
    }
    int edit_next_offset(int o) override { return OGLE_next_boundary(text.data(), text.data() + text.size(), o); }
    int edit_prev_offset(int o) override { return OGLE_prev_boundary(text.data(), text.data() + text.size(), o); }
};

class engine_layout_lines : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
    }
};

}  // namespace

TEST_F(engine_layout_lines, EveryLineBreakIsOneLineInBoth)
{
    const struct {
        const char* what;
        std::string bytes;
    } forms[] = {
        {"CR LF", "\r\n"}, {"CR", "\r"},           {"LF", "\n"},
        {"NEL", "\xC2\x85"}, {"line separator", "\u2028"}, {"paragraph separator", "\u2029"},
    };
    for (const auto& form : forms) {
        for (const std::string& text : {"A" + form.bytes + "B", "A" + form.bytes + form.bytes + "B",
                                        "Wing" + form.bytes + "\u05E9\u05DC" + form.bytes + "tail fin"}) {
            SCOPED_TRACE(std::string(form.what) + ": " + ::testing::PrintToString(text));
            layout_editor engine(text, 400);
            std::vector<std::string> rows;
            for (const OGL_text_row& r : OGL_string_rows(text, 400, 0)) rows.push_back(r.text);
            EXPECT_EQ(engine.lines().size(), rows.size()) << "the engine's line count against the layout's";
            EXPECT_EQ(engine.lines(), rows);
        }
    }
}
