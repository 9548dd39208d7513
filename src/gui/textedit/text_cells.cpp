// A row of cells over the editing engine, and the numbers a numeric field's
// cells show and make.
#include "gui/textedit/text_cells.h"

#include <cmath>
#include <vector>

#include "base/number_text.h"

// Runs the editing engine over a row of equally wide cells, one for each byte, and converts
// between a number and its cells. The overrides measure by cell_width_, so an offset times that
// width is its x. number_cells splits a value into carried and shown digits, and cells_number
// joins them to read it back.
text_cells::text_cells(std::string text, int caret, float cell_width) : cell_width_(cell_width)
{
    take_text(text, caret, caret);
}

int text_cells::caret()
{
    int a, c;
    get_selection(&a, &c);
    return c;
}

text_key text_cells::key(const text_edit_rules& rules, int ch, int code, int flags)
{
    set_rules(rules);
    return text_edit_control::key(ch, code, flags);
}

void text_cells::edit_frame_rect(float r[4])
{
    // One cell wider than the text, which leaves room for the caret after the last byte.
    r[0] = 0, r[1] = 0, r[2] = cell_width_ * static_cast<float>(text().size() + 1), r[3] = cell_width_;
}

void text_cells::edit_text_origin(float r[4])
{
    // Wide enough that the row never wraps.
    r[0] = 0, r[1] = 0, r[2] = cell_width_ * static_cast<float>(text().size() + 1) + 1e6f, r[3] = cell_width_;
}

float text_cells::edit_text_width(const char* f, const char* t) { return cell_width_ * static_cast<float>(t - f); }

void text_cells::edit_line_as_drawn(const char* f, const char* t, OGL_line_carets* line)
{
    // One cell a byte: the cells hold digits.
    std::vector<OGL_text_cluster> clusters;
    for (int i = 0; i < static_cast<int>(t - f); ++i)
        clusters.push_back({i, i + 1, cell_width_ * static_cast<float>(i), cell_width_ * static_cast<float>(i + 1), 0});
    *line = OGL_caret_stops(clusters, 0, cell_width_ * static_cast<float>(t - f));
}

std::string number_cells(float value, int digits, int decimals, std::string* carried)
{
    carried->clear();
    const double m = std::pow(10.0, decimals);
    // Rounds the magnitude, halves upward, to a whole count of the last decimal place: 3.25 with 1
    // decimal gives 33. The sign is dropped here; cells_number takes it separately.
    const double r = std::floor(std::fabs(static_cast<double>(value)) * m + 0.5);
    char text[number_text_max];
    std::string all(text, fixed_text(text, std::isfinite(r) ? r : 0.0, 0));
    const size_t n = digits > 0 ? static_cast<size_t>(digits) : 0;
    // Padding keeps the subtractions below from wrapping. "33" in 4 digits gives "0033" and
    // nothing carried; in 1 digit it shows "3" and carries "3".
    if (all.size() < n) all.insert(0, n - all.size(), '0');
    *carried = all.substr(0, all.size() - n);
    return all.substr(all.size() - n);
}

bool cells_number(const std::string& carried, const std::string& cells, int decimals, bool negative, float* value)
{
    std::string text = carried + cells;
    if (decimals > 0) {
        const size_t d = static_cast<size_t>(decimals);
        // Keeps a digit before the point: "5" with 2 decimals becomes "005", then "0.05".
        if (text.size() <= d) text.insert(0, d + 1 - text.size(), '0');
        text.insert(text.size() - d, ".");
    } else if (decimals < 0) {
        text.append(static_cast<size_t>(-decimals), '0');
    }
    if (negative) text.insert(0, "-");
    const decimal_text d = read_decimal_text(text.data(), text.data() + text.size());
    if (d.kind != decimal_number) return false;
    const double v = parse_double(text.c_str());
    // Tests the float, since a finite double can overflow it. On failure *value keeps its old
    // content.
    if (!std::isfinite(static_cast<float>(v))) return false;
    *value = static_cast<float>(v);
    return true;
}
