#include "support/test_support.h"

#include <GL/gl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "gui/gui_skin.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"

namespace {
void remove_tree(const std::string& path)
{
    std::vector<plat::dir_entry> entries;
    if (plat::list_dir(path, &entries)) {
        for (auto& e : entries) {
            std::string p = path + "/" + e.name;
            if (e.is_dir) remove_tree(p);
            else plat::remove_file(p);
        }
    }
    std::remove(path.c_str());
}

void make_dirs_for(const std::string& file)
{
    for (size_t i = 1; i < file.size(); ++i)
        if (file[i] == '/') plat::make_dir(file.substr(0, i));
}
}  // namespace

namespace {
// Where the processes a test process starts (a death test's child, run
// afresh) find its folder: "<process id> <folder>".
constexpr const char* parent_folder_variable = "FRAMBECK_TEST_PARENT_FOLDER";

// The parent of process `pid`, from its line in /proc (the name in
// parentheses may hold blanks and parentheses itself); 0 when unknown.
pid_t parent_of(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const size_t name_end = line.rfind(')');
    if (name_end == std::string::npos) return 0;
    std::istringstream rest(line.substr(name_end + 1));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    return rest ? static_cast<pid_t>(parent) : 0;
}

// Whether `pid` is this process's parent, or its parent's, and so on up,
// the first process (1) included: a test program may run as a container's
// first process.
bool started_under(pid_t pid)
{
    for (pid_t p = getppid(); p > 0; p = parent_of(p))
        if (p == pid) return true;
    return false;
}

// The folder of this test process under the system's temporary folder; every
// temp_folder lies in it.  It goes, with all that is in it, when the process
// ends: also what a test left that its temp_folder could not remove, and
// the folders of the death tests' children, which die before they could
// remove their own.  A process started under a test process makes its
// folders in that process's and leaves them to it: a child forked to run a
// test alone (support/test_main.cpp), which has this object from its
// parent, and what either starts (a death test's child run afresh), however
// many processes lie between.
class process_folder {
public:
    process_folder()
    {
        if (const char* parent = std::getenv(parent_folder_variable)) {
            const std::string given = parent;
            const size_t blank = given.find(' ');
            if (blank != std::string::npos && started_under(std::atoi(given.substr(0, blank).c_str())) &&
                plat::dir_exists(given.substr(blank + 1))) {
                path_ = given.substr(blank + 1);
                return;
            }
        }
        std::string name = plat::special_folder(2) + "frambeck_test_XXXXXX";
        if (!mkdtemp(name.data())) {
            std::fprintf(stderr, "No temporary folder could be made in %s\n", plat::special_folder(2).c_str());
            std::abort();
        }
        path_ = name + "/";
        owned_ = true;
        setenv(parent_folder_variable, (std::to_string(getpid()) + " " + path_).c_str(), 1);
    }
    ~process_folder() { remove(); }
    // The folder goes, when this process made it.
    void remove() const
    {
        if (!owned_ || getpid() != owner_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool owned_ = false;
    pid_t owner_ = getpid();
};

const process_folder& this_process_folder()
{
    static const process_folder folder;
    return folder;
}

const std::string& process_folder_path() { return this_process_folder().path(); }

// Made as the program starts, so that the children of death tests, started
// before any test of the parent asked for a folder, find it.
const std::string& made_at_start = process_folder_path();
}  // namespace

void remove_process_folder_before_exit() { this_process_folder().remove(); }

temp_folder::temp_folder()
{
    static int counter = 0;
    std::string base = process_folder_path() + std::to_string(plat::usec_clock()) + "_" + std::to_string(counter++);
    plat::make_dir(base);
    path_ = base + "/";
}

temp_folder::~temp_folder()
{
    std::string p = path_;
    p.pop_back();
    remove_tree(p);
}

std::string temp_folder::write(const std::string& relative, const std::string& bytes) const
{
    std::string full = path_ + relative;
    make_dirs_for(full);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << bytes;
    return full;
}

std::string temp_folder::read(const std::string& relative) const { return read_file(path_ + relative); }

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

log_capture::log_capture()
{
    if (log_stream.is_open()) log_stream.close();
    log_stream.clear();
    log_stream.open(folder_.path() + "Log.txt", std::ios::binary | std::ios::trunc);
    log_stream << std::fixed;
}

log_capture::~log_capture()
{
    log_stream.close();
    log_stream.clear();
}

std::string log_capture::text()
{
    log_flush();
    return folder_.read("Log.txt");
}

void root_folder_test::SetUp()
{
    saved_root_ = root_folder;
    root_folder = dir.path();
    log_path = dir.path() + "Log.txt";
    log_stream.open(log_path, std::ios::binary | std::ios::trunc);
}

void root_folder_test::TearDown()
{
    log_stream.close();
    root_folder = saved_root_;
}

std::string root_folder_test::log_text()
{
    log_flush();
    return read_file(log_path);
}

acf_struct& fresh_aircraft_slots()
{
    acf_slots.clear();
    flt_slots.clear();
    acf_slots.resize(20);
    flt_slots.resize(20);
    for (int i = 0; i < 20; ++i) {
        acf_slots[i].acf_reset_new(i);
        flt_slots[i].flt_reset(i);
    }
    return acf_slots[0];
}

namespace {
// The textures of a test's context go with it, while it is current: the
// fixed slots, and whatever nobody holds any more.  A texture kept past
// its context carries a name that, in the next test's context, is free or
// another texture's: drawn, it shows that texture; read back, it is read
// at its own size into the other's pixels; deleted, it takes the other
// texture away.
void textures_end_with_context()
{
    tman_unload_fixed();
    tman_purge();
}

// The glyph pages of the fonts are textures of the context they were drawn
// in, and the faces come from the root folder current when they were first
// needed: each context starts with the fonts read afresh from the built
// root folder, whatever root folder the test works in, and they go with the
// context; so do the interface's skin images, read when first drawn.
void fonts_for_new_context()
{
    interface_images_forget();
    OGL_font_free_all();
    const std::string saved_root = root_folder;
    root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
    OGL_font_get(0);
    OGL_font_get(1);
    root_folder = saved_root;
}
}  // namespace

aircraft_slots_kept::aircraft_slots_kept()
{
    acf_.swap(acf_slots);
    flt_.swap(flt_slots);
}

aircraft_slots_kept::~aircraft_slots_kept()
{
    acf_.swap(acf_slots);
    flt_.swap(flt_slots);
}

void gl_test::SetUp()
{
    ASSERT_TRUE(plat::video_init()) << "no video driver for the offscreen OpenGL context";
    plat::window_params p;
    p.title = "gl test";
    p.width = width;
    p.height = height;
    p.hidden = true;
    window = plat::window_create(p);
    ASSERT_NE(window, nullptr);
    context = plat::gl_create_context(window, nullptr);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(plat::gl_make_current(window, context));
    glViewport(0, 0, width, height);
    fonts_for_new_context();
}

void gl_test::TearDown()
{
    interface_images_forget();
    OGL_font_free_all();
    textures_end_with_context();
    if (context) plat::gl_delete_context(context);
    if (window) plat::window_destroy(window);
    context = nullptr;
    window = nullptr;
}

std::vector<unsigned char> read_back_buffer(int w, int h)
{
    std::vector<unsigned char> p(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return p;
}

int pixels_differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
    return n;
}

void gl_test::read_pixel(int x, int y, unsigned char rgba[4])
{
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

frame_gl_context::frame_gl_context(int w, int h)
{
    if (!plat::video_init()) return;
    plat::window_params p;
    p.title = "frame test";
    p.width = w;
    p.height = h;
    p.hidden = true;
    window_ = plat::window_create(p);
    if (!window_) return;
    context_ = plat::gl_create_context(window_, nullptr);
    if (!context_ || !plat::gl_make_current(window_, context_)) {
        if (context_) plat::gl_delete_context(context_);
        context_ = nullptr;
        return;
    }
    OGL_caps_clear();
    OGL_caps_init();
    gl_state_cache_forget();
    REN_reset_texture_cache();
    tman_make_blank_gray();
    fonts_for_new_context();
    // Frames draw the aircraft view and reload the aircraft's textures: the
    // shaders and the default world pictures a fresh root folder lacks come
    // from the built root folder; compiled shaders belong to the context
    // that made them.  The main view's show/hide tree draws with the
    // interface pictures.
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* rel : {"Resources/shaders/", "Resources/bitmaps/world/", "Resources/bitmaps/interface/"}) {
        const fs::path from = std::string(FRAMBECK_ROOT_DIR) + "/" + rel;
        std::string to = rel;
        full_path(to);
        if (fs::equivalent(from, to, ec)) continue;
        fs::create_directories(to, ec);
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    }
    OGL_shader_forget_all();
}

frame_gl_context::~frame_gl_context()
{
    if (context_) {
        interface_images_forget();
        OGL_font_free_all();
        textures_end_with_context();
        OGL_shader_unbind();
        OGL_shader_forget_all();
        plat::gl_delete_context(context_);
    }
    if (window_) plat::window_destroy(window_);
}

std::vector<std::string> temp_files_in(const std::string& folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) out.push_back(name);
    }
    return out;
}

namespace {
FILE* full_device_temp(const std::string& target, std::string* made)
{
    const std::string name = target + ".full.tmp";
    std::error_code ec;
    std::filesystem::create_symlink("/dev/full", name, ec);
    if (ec) return nullptr;
    FILE* f = std::fopen(name.c_str(), "wb");
    if (f && made) *made = name;
    if (!f) std::filesystem::remove(name, ec);
    return f;
}
}  // namespace

failing_temp_files::failing_temp_files() : saved_(temp_file_maker) { temp_file_maker = full_device_temp; }

failing_temp_files::~failing_temp_files() { temp_file_maker = saved_; }

namespace {
std::vector<unsigned long long> foreseen_parts;
size_t foreseen_next = 0;

unsigned long long next_foreseen_part()
{
    const size_t i = foreseen_next++;
    if (i < foreseen_parts.size()) return foreseen_parts[i];
    return (foreseen_parts.empty() ? 0 : foreseen_parts.back()) + (i - foreseen_parts.size() + 1);
}
}  // namespace

foreseen_temp_names::foreseen_temp_names(std::vector<unsigned long long> parts) : saved_(plat::temp_name_source)
{
    foreseen_parts = std::move(parts);
    foreseen_next = 0;
    plat::temp_name_source = next_foreseen_part;
}

foreseen_temp_names::~foreseen_temp_names() { plat::temp_name_source = saved_; }

bool install_interface_atlas()
{
    unsigned char* pixels = nullptr;
    TEX_image_info rec;
    const std::string atlas = std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/interface.png";
    const bool read = TEX_load_image(atlas, &pixels, GL_RGBA, 0, 0, 0, &rec) == 1;
    EXPECT_TRUE(read) << atlas;
    if (!read) return false;
    const bool made = tman_create_from_buffer(tman_slot_interface, 0x200242, pixels, rec.width, rec.height,
                                              "user interface") == tman_slot_interface;
    EXPECT_TRUE(made) << atlas;
    return made;
}

comma_locale_scope::comma_locale_scope() : c_locale_(std::setlocale(LC_ALL, nullptr)), cpp_locale_()
{
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        return;
    }
    const lconv* conv = std::localeconv();
    active_ = conv && std::string(conv->decimal_point) == ",";
}

comma_locale_scope::~comma_locale_scope()
{
    std::locale::global(cpp_locale_);
    std::setlocale(LC_ALL, c_locale_.c_str());
}
