#include "app/control_trace.h"

#include <cstdio>
#include <cstdlib>

#include "base/file_ops.h"
#include "base/log.h"
#include "design/design_frame.h"
#include "gui/butn.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "platform/plat.h"

std::string control_trace_path;

namespace {
bool g_environment_read = false;
bool g_write_failed = false;
bool g_texts = false;  // the lines of text drawn go in too
std::string g_text = "window 0 tab 0\n";

// Replaces the file through a temporary one renamed over it, so that a
// reader never sees half a trace.  Nothing is forced to the disk: the file
// is written every frame for a reader on the same machine, and a trace
// lost to a power cut is worth nothing.  Lines end in CR LF.
bool write_trace()
{
    std::string bytes;
    bytes.reserve(g_text.size() + g_text.size() / 16);
    for (char c : g_text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    const std::string target = path_to_write(control_trace_path);
    std::string temp;
    FILE* f = plat::create_temp_file(target, &temp);
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok && plat::rename_file(temp, target)) return true;
    plat::remove_file(temp);
    return false;
}
// The lines of text drawn in the frame, one trace line each, laid out as the
// controls' lines are: "drawn 0 0 0 0 0 0 0 0 <order> <text>", the order
// being the byte offsets of the glyphs from left to right, with commas.  A
// line end in a text is written as a blank (it is drawn as a mark).
std::string drawn_lines_text()
{
    std::string out;
    for (const OGL_drawn_line& l : OGL_drawn_lines.lines) {
        out += "drawn 0 0 0 0 0 0 0 0 ";
        for (size_t i = 0; i < l.order.size(); ++i) {
            if (i) out += ',';
            out += std::to_string(l.order[i]);
        }
        if (l.order.empty()) out += '-';
        out += ' ';
        for (char c : l.text) out += c == '\n' || c == '\r' ? ' ' : c;
        out += '\n';
    }
    return out;
}
}  // namespace

void control_trace_from_environment()
{
    if (g_environment_read) return;
    g_environment_read = true;
    const char* texts = std::getenv("FRAMBECK_CONTROL_TRACE_TEXTS");
    g_texts = texts && *texts && std::string(texts) != "0";
    const char* path = std::getenv("FRAMBECK_CONTROL_TRACE");
    if (path && *path) control_trace_start(path);
}

void control_trace_start(const std::string& path)
{
    control_trace_path = path;
    BTN_trace.on = !path.empty();
    BTN_trace.rows.clear();
    OGL_drawn_lines.on = !path.empty() && g_texts;
    OGL_drawn_lines.lines.clear();
    g_write_failed = false;
    g_text = "window 0 tab 0\n";
}

void control_trace_take(int window_id)
{
    if (control_trace_path.empty()) return;
    if (window_id < 0) window_id = 0;
    const int tab = window_id < static_cast<int>(sizeof window_tab / sizeof window_tab[0]) ? window_tab[window_id] : 0;
    char head[64];
    std::snprintf(head, sizeof head, "window %d tab %d\n", window_id, tab);
    g_text = head + BTN_trace_text() + drawn_lines_text();
    OGL_drawn_lines.lines.clear();
}

void control_trace_frame_end()
{
    if (control_trace_path.empty()) return;
    if (!write_trace() && !g_write_failed) {
        g_write_failed = true;
        log_printf(log_warning, "SYS", "The control trace could not be written to %s.", control_trace_path.c_str());
    }
}
