// alert_box: the one way any part of the program reports a problem.
// Kinds: 0 note with the language choice, 1 error, 2 fatal (exit code 0),
// 3 fatal (exit code 1).
#pragma once

#include <string>

void alert_box(int return_window, const char* line1, const char* line2, const char* line3, const char* line4,
               int kind, const char* source_file, int source_line);

// The alert as a record that can be queued between threads.
class exce_class {
public:
    exce_class(std::string l1, std::string l2, std::string l3, std::string l4, const char* file, int line, int kind);
    exce_class(const exce_class&) = default;
    virtual ~exce_class();
    void make_fatal() { kind = 3; }

    std::string line1, line2, line3, line4;
    const char* source_file;
    int source_line;
    int kind;
};

extern bool alert_active;

// The return window of an alert that takes the user back where he was: the
// window current now, or window 0 while none is (start-up, the start
// window -1) or the alert screen itself is.
int alert_return_here();

// "(" file name without folders ":" line ")".
std::string alert_position_line(const char* source_file, int source_line);
// Writes the seven-line block of an alert to the log and flushes it.
void alert_log_block(const char* l1, const char* l2, const char* l3, const char* l4, const std::string& position);

// Hooks set by the application at start-up (app_install_hooks):
// alert_screen_hook shows the drawn alert screen (window 994) once the
// interface can draw; while it is null every alert goes to the message box.
extern void (*alert_screen_hook)(int return_window, const char* l1, const char* l2, const char* l3, const char* l4,
                                 int kind, const std::string& position);
// alert_shutdown_hook shuts the program down in order (the normal exit path)
// before a fatal alert ends the process; while it is null nothing is shut
// down first.
extern void (*alert_shutdown_hook)(int normal);
// Line 4 of an alert is a web link: longer than 7 characters, beginning "http://".
bool alert_line_is_link(const char* line4);
// True on the main thread (and on every thread before the thread records exist).
bool alert_on_main_thread();
// Hands an alert raised on another thread to the main thread's queues.
void forward_alert(const exce_class& e);
