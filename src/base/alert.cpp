/*
 * Turns a reported problem into a log block, a drawn screen or a system message box, and ends the
 * process when it is fatal. alert_box first hands a report from another thread to forward_alert as
 * an exce_class record, and in test mode it logs without showing anything. Otherwise it shows the
 * alert through alert_screen_hook or, when that can't be used, plat::message_box. alert_active
 * marks an alert in progress, so one raised meanwhile is recognised as nested and treated as
 * fatal.
 */
#include "base/alert.h"

#include <cstring>

#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "base/log.h"
#include "platform/plat.h"

bool alert_active = false;

void (*alert_screen_hook)(int return_window, const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                          const std::string& position) = nullptr;
void (*alert_shutdown_hook)(int normal) = nullptr;

exce_class::exce_class(std::string l1, std::string l2, std::string l3, std::string l4, const char* file, int line,
                       int k)
    : line1(std::move(l1)), line2(std::move(l2)), line3(std::move(l3)), line4(std::move(l4)), source_file(file),
      source_line(line), kind(k)
{
}

exce_class::~exce_class() = default;

// Keeps what follows the last slash of either kind: "src/base/alert.cpp" and 12 give
// "(alert.cpp:12)". A null file gives "(:12)".
std::string alert_position_line(const char* source_file, int source_line)
{
    const char* f = source_file ? source_file : "";
    const char* base = f;
    for (const char* p = f; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    return "(" + std::string(base) + ":" + std::to_string(source_line) + ")";
}

namespace {
// One line of the alert in the block: each item of a list (a line with
// line ends, as the files a command left) a log line of its own.
void log_alert_line(const char* line)
{
    const char* p = line;
    for (;;) {
        const char* end = std::strchr(p, '\n');
        if (!end) break;
        // The item has no terminator of its own, so its length goes in as the precision.
        log_printf(log_error, "SYS", "| %.*s", static_cast<int>(end - p), p);
        p = end + 1;
    }
    log_printf(log_error, "SYS", "| %s", p);
}
}  // namespace

void alert_log_block(const char* l1, const char* l2, const char* l3, const char* l4, const std::string& position)
{
    const char* rule = "+-------------------------------------------------------------------------------";
    log_printf(log_error, "SYS", "%s", rule);
    for (const char* line : {l1, l2, l3, l4}) log_alert_line(line);
    log_printf(log_error, "SYS", "| %s", position.c_str());
    log_printf(log_error, "SYS", "%s", rule);
    log_flush();
}

int alert_return_here()
{
    const int current = window_record.win_enum;
    return current < 0 || current == 994 ? 0 : current;
}

void alert_box(int return_window, const char* line1, const char* line2, const char* line3, const char* line4,
               int kind, const char* source_file, int source_line)
{
    const char* l1 = line1 ? line1 : "";
    const char* l2 = line2 ? line2 : "";
    const char* l3 = line3 ? line3 : "";
    const char* l4 = line4 ? line4 : "";

    if (!alert_on_main_thread()) {
        // The record copies the four texts, so they need not outlive this call; source_file stays
        // a bare pointer and must. Even a fatal kind returns to the caller here.
        forward_alert(exce_class(l1, l2, l3, l4, source_file, source_line, kind));
        return;
    }
    std::string position = alert_position_line(source_file, source_line);

    if (is_test_mode()) {
        alert_log_block(l1, l2, l3, l4, position);
        // Both fatal kinds exit with 1 here, without the shutdown hook.
        if (kind == 2 || kind == 3) plat::exit_now(1);
        return;
    }

    // Read before the flag is set: the old value tells whether another alert is still up.
    bool nested = alert_active;
    alert_active = true;

    if (!app_flags[flag_ui_ready] || nested || !alert_screen_hook) {
        plat::beep();
        // The whole text is kept: the box grows with it rather than cutting it.
        std::string text = std::string(l1) + "\n\n" + l2 + "\n\n" + l3 + "\n\n" + l4;
        plat::message_box("Skyroot Message", text.c_str());
    } else if (*l1 || *l2 || *l3 || *l4) {
        alert_screen_hook(return_window, l1, l2, l3, l4, kind, position);
    }

    if (kind == 1 || kind == 2 || kind == 3 || nested) alert_log_block(l1, l2, l3, l4, position);

    if (kind == 2 || kind == 3 || nested) {
        if (alert_shutdown_hook) alert_shutdown_hook(0);
        app_flags[flag_quit] = 1;
        // Exit code 0 is left to a kind 2 that is not nested; kind 3 and a nested alert of
        // whatever kind give 1.
        plat::exit_now(kind == 2 && !nested ? 0 : 1);
    }
    alert_active = false;
}

bool alert_line_is_link(const char* line4)
{
    return std::strlen(line4) > 7 && std::strncmp(line4, "http://", 7) == 0;
}

