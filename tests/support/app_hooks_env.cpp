// Every test program runs with the application's hooks set, as the
// program does from the first step of its start-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "app/app_hooks.h"
#include "app/main_loop.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/program_run.h"
#include "gui/gui_skin.h"
#include "ogl/OGL_font.h"
#include "ogl/tman.h"
#include "support/test_support.h"

namespace {
// What every test needs of its surroundings, set by the test program itself
// so that it runs the same when started by hand, on a user's X display or
// with another language, as under ctest: drawing tests draw offscreen
// (through Mesa, never on a display, which a forked or re-run child would
// share), and texts are the program's own English ones.
struct test_surroundings {
    test_surroundings()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
    }
};
const test_surroundings surroundings;

// A fatal alert ends the program with status 0 once it has shut down in
// order.  Inside a test program that would end the run in the middle of a
// test and still count as a pass, so here it ends the process with a
// failure status and names the test it cut short.  The child process of a
// death test, which checks that very exit, ends as the program would.
void (*program_shutdown)(int) = nullptr;

void fatal_alert_fails_the_test(int normal)
{
    if (::testing::internal::InDeathTestChild()) {
        if (program_shutdown) program_shutdown(normal);
        return;
    }
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "A fatal alert ended the test program%s%s%s%s\n", t ? " in " : "",
                 t ? t->test_suite_name() : "", t ? "." : "", t ? t->name() : "");
    std::fflush(nullptr);
    remove_process_folder_before_exit();
    std::_Exit(1);
}

// The answers a key or a click gives a frame (Return, Escape, Delete, a
// close request) stay set until the frame loop's next step clears them.  A
// test that gives one without that step must put the flag back: a dialog
// drawn by any test after it would read it as its own answer (an Open
// dialog confirmed by a Return an earlier test gave).  A flag changed by
// a test fails the run, names the test and is put back.
struct answers_left_behind : ::testing::EmptyTestEventListener {
    static constexpr int watched[] = {flag_quit, flag_accept, flag_cancel, flag_delete};
    int at_start[std::size(watched)] = {};
    bool close_at_start = false;
    void OnTestStart(const ::testing::TestInfo&) override
    {
        for (size_t i = 0; i < std::size(watched); ++i) at_start[i] = app_flags[watched[i]];
        close_at_start = close_request_waiting;
    }
    void OnTestEnd(const ::testing::TestInfo& t) override
    {
        static const char* const names[] = {"quit", "accept", "cancel", "delete"};
        for (size_t i = 0; i < std::size(watched); ++i) {
            if (app_flags[watched[i]] == at_start[i]) continue;
            ADD_FAILURE() << t.test_suite_name() << "." << t.name() << " left the " << names[i]
                          << " flag at " << app_flags[watched[i]] << " (it found " << at_start[i] << ")";
            app_flags[watched[i]] = at_start[i];
        }
        if (close_request_waiting != close_at_start) {
            ADD_FAILURE() << t.test_suite_name() << "." << t.name() << " left a close request "
                          << (close_request_waiting ? "waiting" : "answered");
            close_request_waiting = close_at_start;
        }
    }
};
struct app_hooks_environment : ::testing::Environment {
    void SetUp() override
    {
        // A death test's child runs the program afresh instead of going on
        // from a fork of this process: a fork keeps none of the threads the
        // graphics driver started, and the child's exit then waits on them.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        app_install_hooks();
        // A broken rule of the frame loop stops the test program.
        frame_rule_checks_stop = true;
        program_shutdown = alert_shutdown_hook;
        alert_shutdown_hook = fatal_alert_fails_the_test;
        // The check of the answers left behind, once whatever the repeats.
        // Added after the printer of the results, which the flags have
        // chosen by now, it hears of a test's end before the printer does
        // (the ends go to the listeners in reverse): a test it fails is
        // printed and listed as failed.
        static bool listened = false;
        if (!listened) {
            listened = true;
            ::testing::UnitTest::GetInstance()->listeners().Append(new answers_left_behind);
        }
    }
    // What the tests left in the texture manager's fixed slots, the fonts and
    // the skin images goes at the end, as the program's exit frees it, so
    // that the leak check sees only what was really lost.
    void TearDown() override
    {
        interface_images_forget();
        OGL_font_free_all();
        tman_unload_fixed();
        tman_purge();
    }
};
::testing::Environment* const hooks_env = ::testing::AddGlobalTestEnvironment(new app_hooks_environment);

// Each test is a run of the program of its own: what the program tells once
// in a run it tells again in each test, whatever ran before it and however
// often the tests are repeated.
struct run_per_test : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { start_new_run(); }
};
struct run_per_test_listener {
    run_per_test_listener() { ::testing::UnitTest::GetInstance()->listeners().Append(new run_per_test); }
};
const run_per_test_listener run_listener;
}  // namespace
