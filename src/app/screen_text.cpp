#include "app/screen_text.h"

#include <algorithm>
#include <cmath>

#include "base/app_state.h"
#include "base/line_breaks.h"
#include "base/localisation.h"
#include "base/log.h"
#include "gui/butn.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

namespace {
// Rows never closer than this; a point of clear space between the ink of
// one row and the ink of the next.
constexpr float least_row_step = 12;
constexpr int clear_rows = 1;

std::vector<std::string> items_of(const std::string& text)
{
    std::vector<std::string> items;
    for (size_t from = 0;;) {
        const size_t end = text.find('\n', from);
        items.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return items;
        from = end + 1;
    }
}
}  // namespace

screen_rows lay_out_screen_rows(const std::vector<screen_text_block>& blocks, float wrap)
{
    screen_rows l;
    struct row {
        std::string text;
        OGL_text_direction direction;
        int block;
        bool starts_item;
    };
    std::vector<row> rows;
    int ink_bottom = 0, ink_top = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        const std::vector<std::string> items = items_of(blocks[b].text);
        for (size_t i = 0; i < items.size(); ++i) {
            const std::vector<OGL_text_row> lines = OGL_string_rows(items[i], wrap, 0);
            for (size_t k = 0; k < lines.size(); ++k) {
                const std::string& text = lines[k].text;
                int bottom = 0, top = 0;
                OGL_text_ink_rows(text.data(), text.data() + text.size(), &bottom, &top);
                ink_bottom = std::min(ink_bottom, bottom);
                ink_top = std::max(ink_top, top);
                rows.push_back({text, lines[k].direction, static_cast<int>(b), k == 0 && i > 0});
            }
        }
    }
    // One step for all the rows of the screen, so that they stand evenly.
    l.step = std::max(least_row_step, static_cast<float>(ink_top - ink_bottom + clear_rows));
    float free_from = 0;  // the first place below the rows so far
    int block = -1;
    for (const row& r : rows) {
        float at;
        if (r.block != block) {
            at = std::max(blocks[static_cast<size_t>(r.block)].place, free_from);
            block = r.block;
        } else {
            at = l.lowest + l.step + (r.starts_item ? std::floor(l.step / 3) : 0);
        }
        l.rows.push_back(r.text);
        l.direction.push_back(r.direction);
        l.from_top.push_back(at);
        l.block.push_back(r.block);
        l.lowest = at;
        free_from = at + 2 * l.step;
    }
    return l;
}

std::string shorten_path_to_fit(const std::string& path, const std::function<bool(const std::string&)>& fits)
{
    if (fits(path)) return path;
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t slash = path.find('/', from);
        parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    // A folder, at least one folder between, and the file.
    if (parts.size() >= 3) {
        const size_t between = parts.size() - 2;
        std::string shortest;
        for (size_t kept = between; kept-- > 0;) {
            std::string s = parts.front() + "/" + BTN_ellipsis;
            for (size_t i = parts.size() - 1 - kept; i + 1 < parts.size(); ++i) s += "/" + parts[i];
            s += "/" + parts.back();
            if (fits(s)) return s;
            shortest = s;
        }
        return BTN_shorten_middle(shortest, fits);
    }
    return BTN_shorten_middle(path, fits);
}

size_t list_items(const std::string& list) { return 1 + static_cast<size_t>(std::count(list.begin(), list.end(), '\n')); }

std::string list_of(const std::vector<std::string>& items)
{
    std::string list;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) list += '\n';
        const std::string& item = items[i];
        const char* const end = item.data() + item.size();
        for (const char* p = item.data(); p < end;) {
            // A control character (one byte: CR LF is two of them) or a
            // line end beyond ASCII (NEL, the line and paragraph
            // separators), each of which would start a row of its own, goes
            // as its picture.
            const int wide_break = static_cast<unsigned char>(*p) >= 0x80 ? line_break_length(p, end) : 0;
            const int n = wide_break ? wide_break : 1;
            const uint32_t c = wide_break ? utf8_decode(p) : static_cast<unsigned char>(*p);
            const uint32_t shown = c < 0x80 || wide_break ? OGL_shown_code_point(c) : c;
            if (shown == c) {
                list.append(p, static_cast<size_t>(n));
            } else {
                // The picture the text drawing shows for it.
                char bytes[4];
                list.append(bytes, static_cast<size_t>(BTN_utf8_encode(shown, bytes)));
            }
            p += n;
        }
    }
    return list;
}

std::string first_items_and_how_many_more(const std::string& list, size_t kept)
{
    const size_t n = list_items(list);
    if (kept >= n) return list;
    size_t end = 0;
    for (size_t i = 0; i < kept; ++i) end = list.find('\n', end) + 1;
    // The log's own name when it is in the root folder, else its path.
    std::string log = log_file_path.empty() ? std::string("Log.txt") : log_file_path;
    if (!root_folder.empty() && log.compare(0, root_folder.size(), root_folder) == 0) log.erase(0, root_folder.size());
    return list.substr(0, end) + fill_params2(translate("and %1:count% more: the log names them all (%2:log file%)."),
                                              std::to_string(n - kept), log);
}
