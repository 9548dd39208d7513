// Helpers shared by the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "platform/plat.h"

struct acf_struct;
struct flt_struct;

// A fresh empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class temp_folder {
public:
    temp_folder();
    ~temp_folder();
    const std::string& path() const { return path_; }  // ends in "/"
    // Writes a file (binary, exactly these bytes) below the folder, making
    // the folders on the way.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::string path_;
};

// The folder every temp_folder of this process lies in goes now, with all
// in it, when this process made it: for a process about to end without its
// destructors (std::_Exit), which would leave it behind.
void remove_process_folder_before_exit();

// Reads a whole file; "" when it cannot be read.
std::string read_file(const std::string& path);

// The names of the entries of a folder (a system path ending in "/") that
// end in ".tmp": what saves left behind.
std::vector<std::string> temp_files_in(const std::string& folder);

// The log written to a file of a temporary folder while this lives (a log
// open before is closed first, and the log is closed after).
class log_capture {
public:
    log_capture();
    ~log_capture();
    log_capture(const log_capture&) = delete;
    log_capture& operator=(const log_capture&) = delete;
    // Everything logged so far, the log's buffer written out first.
    std::string text();

private:
    temp_folder folder_;
};

// While one is alive, each temporary file a replacing write makes
// (temp_file_maker) is a link to /dev/full, where every write fails, even
// for the super-user.
class failing_temp_files {
public:
    failing_temp_files();
    ~failing_temp_files();
    failing_temp_files(const failing_temp_files&) = delete;
    failing_temp_files& operator=(const failing_temp_files&) = delete;

private:
    FILE* (*saved_)(const std::string&, std::string*);
};

// While one is alive, the names plat::create_temp_file tries take their
// unique parts from parts, in order, and then from the last one plus 1, 2,
// and so on: a test knows each name before it is made (part 0xa2 of
// "x.acf" is "x.acf.0000000000a2.tmp").
class foreseen_temp_names {
public:
    explicit foreseen_temp_names(std::vector<unsigned long long> parts);
    ~foreseen_temp_names();
    foreseen_temp_names(const foreseen_temp_names&) = delete;
    foreseen_temp_names& operator=(const foreseen_temp_names&) = delete;

private:
    unsigned long long (*saved_)();
};

// A test whose root folder is a fresh temporary folder, with the log written
// to "Log.txt" there; the root folder is put back and the log closed after
// the test.  Fixtures that set up more call root_folder_test::SetUp() and
// root_folder_test::TearDown() from their own.
class root_folder_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Everything logged so far, the log's buffer written out first.
    std::string log_text();

    temp_folder dir;
    std::string log_path;

private:
    std::string saved_root_;
};

// Makes the 20 aircraft and flight-model slots as start-up does and returns
// slot 0.
acf_struct& fresh_aircraft_slots();

// While one lives the aircraft and flight-model slots are the test's own,
// empty at first (fresh_aircraft_slots fills them); the slots there were
// before come back when it goes.
class aircraft_slots_kept {
public:
    aircraft_slots_kept();
    ~aircraft_slots_kept();
    aircraft_slots_kept(const aircraft_slots_kept&) = delete;
    aircraft_slots_kept& operator=(const aircraft_slots_kept&) = delete;

private:
    std::vector<acf_struct> acf_;
    std::vector<flt_struct> flt_;
};

// Loads the program's interface atlas from the built root folder into the
// interface texture slot, as the window background and skin pieces are drawn
// from it; false (with a test failure) when it can't be read or uploaded.
// Needs a current OpenGL context.
bool install_interface_atlas();

// The back buffer's pixels from (0, 0) to (w, h), RGBA rows from the
// bottom.  Needs a current OpenGL context.
std::vector<unsigned char> read_back_buffer(int w, int h);
// How many pixels of two RGBA pictures of one size differ in colour (alpha
// left out).
int pixels_differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// A test with a real OpenGL context (Mesa, offscreen) current for its body,
// and the program's fonts read afresh from the built root folder for it.
// The hidden window is 256x256 pixels.
class gl_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // RGBA bytes of one pixel of the back buffer, origin bottom left.
    void read_pixel(int x, int y, unsigned char rgba[4]);

    plat::window_id window = nullptr;
    plat::gl_context context = nullptr;
    static constexpr int width = 256;
    static constexpr int height = 256;
};

// A hidden window with a current OpenGL context (Mesa, offscreen) for tests
// that run whole frames of the program, which draw the design window: the
// capability record of the context, fresh switch and texture caches, and
// the fonts read afresh from the built root folder.  Everything goes with
// the object.
class frame_gl_context {
public:
    // The window's client area w x h pixels.
    explicit frame_gl_context(int w = 256, int h = 256);
    ~frame_gl_context();
    bool ok() const { return context_ != nullptr; }

private:
    plat::window_id window_ = nullptr;
    plat::gl_context context_ = nullptr;
};

// While one is alive, `variable` holds `value`, and the value it had comes
// back after however the test ends: the root folder of a step, a hook, a
// record a test changes.
template <class T>
class value_for_scope {
public:
    value_for_scope(T& variable, T value) : variable_(variable), saved_(std::move(variable))
    {
        variable_ = std::move(value);
    }
    ~value_for_scope() { variable_ = std::move(saved_); }
    value_for_scope(const value_for_scope&) = delete;
    value_for_scope& operator=(const value_for_scope&) = delete;

private:
    T& variable_;
    T saved_;
};

// While one is alive the process runs under a locale whose decimal point is
// a comma (German), C and C++ alike, as a library the program loads may set
// it for a user's language; the locale it had comes back after.  The
// program writes and reads its numbers with a point all the same.  The
// locale is made by scripts/deps.sh; active() is false without it.
class comma_locale_scope {
public:
    comma_locale_scope();
    ~comma_locale_scope();
    comma_locale_scope(const comma_locale_scope&) = delete;
    comma_locale_scope& operator=(const comma_locale_scope&) = delete;
    bool active() const { return active_; }

private:
    std::string c_locale_;
    std::locale cpp_locale_;
    bool active_ = false;
};
