#include "app/control_trace.h"

#include <cstdio>
#include <cstdlib>

#include "base/file_ops.h"
#include "base/log.h"
#include "design/design_frame.h"
#include "gui/butn.h"

std::string control_trace_path;

namespace {
bool g_environment_read = false;
bool g_written = false;
bool g_write_failed = false;
float g_written_at = 0.0f;
std::string g_text = "window 0 tab 0\n";

bool write_trace()
{
    x_ofstream out;
    open_stream_utf8(out, control_trace_path, std::ios::out);
    out << g_text;
    close_stream(out);
    return !out.fail();
}
}  // namespace

void control_trace_from_environment()
{
    if (g_environment_read) return;
    g_environment_read = true;
    const char* path = std::getenv("FRAMBECK_CONTROL_TRACE");
    if (path && *path) control_trace_start(path);
}

void control_trace_start(const std::string& path)
{
    control_trace_path = path;
    BTN_trace.on = !path.empty();
    BTN_trace.rows.clear();
    g_written = false;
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
    g_text = head + BTN_trace_text();
}

void control_trace_frame_end(float now)
{
    if (control_trace_path.empty()) return;
    // A clock that went back (a new start in tests) counts as due.
    if (g_written && now >= g_written_at && now - g_written_at < 1.0f) return;
    g_written = true;
    g_written_at = now;
    if (!write_trace() && !g_write_failed) {
        g_write_failed = true;
        log_printf(log_warning, "SYS", "The control trace could not be written to %s.", control_trace_path.c_str());
    }
}
