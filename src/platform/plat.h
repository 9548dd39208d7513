// The platform layer: the only code that talks to SDL and POSIX.  Everything
// above it sees windows, OpenGL contexts, events, files, time and threads
// through these plain functions.  Paths handed to the file functions are
// UTF-8 and either absolute or relative to the current directory (which
// start-up makes the root folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// ---------------------------------------------------------------- display
bool video_init();          // brings up the video system; false when no display can be had
void video_quit();
bool have_display();        // video_init succeeded

struct display_mode {
    int left = 0, top = 0, width = 0, height = 0, bits = 24, refresh = 60;
};
int monitor_count();
bool monitor_mode(int monitor, display_mode* out);           // current mode of a monitor
std::string monitor_name(int monitor);
bool monitor_set_mode(int monitor, const display_mode& mode);  // full-screen mode change
void monitor_restore_mode(int monitor);
// Every mode the monitor offers.
bool monitor_modes(int monitor, std::vector<display_mode>* out);

// ---------------------------------------------------------------- windows
using window_id = void*;
using gl_context = void*;

struct window_params {
    const char* title = "";
    int x = 0, y = 0;            // position; INT32 min means centred
    int width = 1024, height = 768;  // client size in pixels
    bool framed = true;          // false = borderless popup
    bool hidden = false;
    bool fullscreen = false;
    int depth_bits = 24;
    int multisample = 0;         // samples; 0 = none
    bool srgb = false;
};
constexpr int pos_centred = -2147483647 - 1;

window_id window_create(const window_params& p);
std::string last_error();  // the text of the last failed window or OpenGL call
void window_destroy(window_id w);
void window_set_title(window_id w, const char* title);
void window_set_framed(window_id w, bool framed);
void window_set_fullscreen(window_id w, bool on);
void window_move(window_id w, int x, int y, int width, int height);
void window_resize(window_id w, int width, int height);  // keeps the position
void window_client_size(window_id w, int* width, int* height);
void window_show(window_id w);
uint32_t window_numeric_id(window_id w);  // the windowing system's id of the window (X11 window)
void window_set_min_size(window_id w, int width, int height);  // smallest client size the user can drag to

// OpenGL: a compatibility-profile context.  share = a context whose objects
// the new one shares (0 for none).
gl_context gl_create_context(window_id w, gl_context share);
bool gl_make_current(window_id w, gl_context c);
void gl_delete_context(gl_context c);
gl_context gl_current_context();
window_id gl_current_window();   // the window of the current context, or null
void gl_swap(window_id w);
bool gl_set_swap_interval(int interval);
void* gl_proc_address(const char* name);
int gl_attribute(const char* name);  // "samples", "srgb", "depth", "red", ... of the current context

// What the window system's OpenGL binding (GLX or EGL) offers for the
// current context: its extension string, whether pixel formats with sample
// buffers can be asked for, and whether the swap interval can be set.
struct gl_binding_info {
    std::string extensions;
    bool multisample = false;
    bool swap_control = false;
};
gl_binding_info gl_binding_query(window_id w);

// ---------------------------------------------------------------- events
enum event_type {
    ev_none, ev_quit, ev_close, ev_resize,
    ev_mouse_move, ev_mouse_down, ev_mouse_up, ev_mouse_wheel,
    ev_key_down, ev_key_up, ev_char, ev_focus_gained, ev_focus_lost,
    ev_expose  // the window must be drawn again
};

// The clocks an event's time is read on: none (an event made up by a
// caller), the window system's (the X server's time of a press), SDL's
// (when SDL took the event from the window system).
enum made_clock_t { made_none, made_by_window_system, made_by_sdl };

// Mouse buttons: 0 left, 1 right, 2 middle.  Keys use the Windows-style
// virtual-key numbering (0x41 'A', 0x0D return, 0x25 left arrow, ...).
struct event {
    event_type type = ev_none;
    int x = 0, y = 0;          // mouse position, client pixels, origin top left
    int button = 0;
    int clicks = 0;
    // When the event was made, in milliseconds on the clock made_clock
    // names: a mouse button's press carries the window system's own time of
    // the press (the X server's), however long it then waits in a queue or
    // for a frame; other events, and a press the window system tells no
    // time of, carry the moment SDL took them from the window system.  The
    // milliseconds are 32 bits and wrap (after 49.7 days): two times are
    // compared by their difference, and only on the same clock.
    made_clock_t made_clock = made_none;
    uint32_t made_ms = 0;
    int wheel = 0;             // wheel steps, positive away from the user
    int wheel_delta = 0;       // the same turn in 1/120 notches (high-resolution wheels give less than 120)
    window_id window = nullptr;  // the window the event came from (0 when none)
    int vk = 0;                // virtual-key code
    int scan = 0;              // the key's PC (set 1) scan code
    uint32_t sym = 0;          // keys: the character the key types without modifiers in the current layout, 0 none
    bool repeat = false;
    uint32_t ch = 0;           // character typed (UTF-32): ev_char, and ev_key_down when the press typed one
    // ev_key_down: ch tells all the press typed (0 nothing), since the
    // platform delivers typed text as text events; a character that comes
    // later or without a press (an input method's, a compose sequence's) is
    // an ev_char of its own.  False for presses made up by a caller.
    bool typed_told = false;
    int width = 0, height = 0; // new client size for ev_resize
    // mod_shift | mod_ctrl | mod_alt held when the event was made: a key's
    // own, and for the mouse's presses, releases, moves and wheel those the
    // keys before it in the queue left held (not the keyboard as it is when
    // the event is handled, which may be later: input waits its turn).
    int mods = 0;
};
enum { mod_shift = 1, mod_ctrl = 2, mod_alt = 4 };

// Waits at most timeout_ms for the first event (0 = do not wait), then takes
// every waiting event.  Returns the number of events delivered.
int pump_events(int timeout_ms, void (*handler)(const event&, void*), void* user);
bool key_is_down(int vk);
int mouse_double_click_ms();
// Whether a mouse button's press carries the window system's own time of it
// (made_by_window_system: on X); else presses carry SDL's (made_by_sdl).
bool press_times_from_window_system();
void cursor_show(bool visible);
void cursor_set_arrow();   // the standard arrow cursor
bool caps_lock_on();       // Caps Lock held or toggled on
// Termination signals (SIGTERM, SIGINT, SIGHUP) arrive as ev_quit; the desktop's
// request to quit arrives as ev_close, as the window's close box does.
void install_quit_signals();
// Stops the whole process, as SIGSTOP does, until something outside continues
// it (SIGCONT); what was drawn has gone out to the display first.  For checks
// from outside that look at what a passing moment shows.
void stop_until_continued();

// ---------------------------------------------------------------- clock & threads
int64_t usec_clock();   // monotonic microseconds
void sleep_ms(int ms);
int processor_count();
bool set_thread_affinity_first_cpu();
// The calling thread's affinity mask over the first 64 processors (0 when unknown).
uint64_t thread_affinity_mask();

// Threads.  The thread function's return value is the thread's exit code.
using thread_handle = void*;
thread_handle thread_start(int (*fn)(void*), void* arg, uint32_t* thread_id);  // null on failure
// Waits for the thread to end and releases its handle; false when the wait failed.
bool thread_join(thread_handle h, int* exit_code);
uint32_t current_thread_id();
// The system's error number of the last failed call on this thread.
int last_error_code();

// A counting semaphore with a ceiling.
struct semaphore;
semaphore* semaphore_create(int initial, int maximum);
void semaphore_destroy(semaphore* s);
void semaphore_post(semaphore* s, int count = 1);
bool semaphore_wait(semaphore* s, int timeout_ms);  // timeout_ms < 0 waits for ever

// ---------------------------------------------------------------- memory
struct memory_status {
    uint64_t total_physical = 0, available_physical = 0;
    uint64_t total_virtual = 0, process_resident = 0;
    uint64_t total_swap = 0, free_swap = 0;
};
bool get_memory_status(memory_status* out);

// The process's own counters; a field is 0 when the system does not tell it.
struct process_memory {
    uint64_t page_faults = 0;
    uint64_t peak_resident = 0, resident = 0;
    uint64_t page_tables = 0, swapped = 0;
};
bool get_process_memory(process_memory* out);

// One mapped region of the process's address space, in address order.
struct memory_region {
    uint64_t start = 0, end = 0;
    bool read = false, write = false, execute = false, shared = false;
    std::string path;  // "" for anonymous memory; "[heap]", "[stack]" ... for the kernel's names
    uint64_t inode = 0;
};
bool get_memory_map(std::vector<memory_region>* out);

// The run-time heap's totals.
struct heap_totals {
    uint64_t arena = 0;        // bytes obtained from the system for small blocks
    uint64_t mapped = 0;       // bytes in blocks mapped on their own
    uint64_t in_use = 0;       // bytes handed out
    uint64_t free = 0;         // free bytes inside the arena
    uint64_t releasable = 0;   // free bytes at the top of the arena
};
bool get_heap_totals(heap_totals* out);
std::string cpu_name(int index);   // "" when unknown
int cpu_mhz(int index);            // 0 when unknown
std::string os_description();      // "Linux 6.1.0 x86_64" etc.
// The running system: its name, version numbers, machine and version text.
struct os_version_info {
    std::string name;      // "Linux"
    int major = 0, minor = 0, build = 0;
    std::string machine;   // "x86_64"
    std::string version;   // the kernel's version text
    bool is_64bit = false;
};
os_version_info os_version();
// The processor architecture as a number: 8664 x86-64, 386/486/586 x86,
// 0 when unknown.
int processor_type();
int allocation_granularity();  // the granularity of file mappings (page size)

// A zero-filled block of its own pages, for a buffer that lives as long as
// the program (it is never given back).  nullptr when the system refuses.
unsigned char* zeroed_block(size_t bytes);
// Sets n bytes at p to zero.  Whole pages inside a block from zeroed_block
// are handed back to the system rather than written: they read as zero
// again and cost nothing until they are next touched.  Anything else (and
// the partial pages at either end) is written.
void zero_memory(void* p, size_t n);
// Brings the pages under n bytes at p in for writing in one call, instead
// of one fault per page as they are first written; the bytes are not
// changed.  Does nothing where the system cannot.
void prefault(void* p, size_t n);

// ---------------------------------------------------------------- files
std::string executable_path();     // absolute path of the running program
bool set_current_dir(const std::string& path);
std::string current_dir();         // with a trailing "/"
bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);
bool make_dir(const std::string& path);  // one level; true when it exists afterwards
int make_dir_code(const std::string& path);  // one level; 0 when made, else the system's error code
bool entry_exists(const std::string& path);  // a file, a folder or anything else
bool remove_file(const std::string& path);
bool rename_file(const std::string& from, const std::string& to);  // replaces the target
int64_t file_size(const std::string& path);  // -1 when missing
// The permission bits of a regular file, or -1 when there is none.
int file_mode(const std::string& path);
bool set_file_mode(const std::string& path, int mode);
// Why an existing file may not be written: EACCES when the user flagged it
// read-only (its owner may not write it), else the system's code for this
// process (EROFS on a read-only disk); 0 when it may be written, or when
// there is no such file.
int file_write_refusal(const std::string& path);
// One folder on the way to a file's name, as it stood when the file was
// stamped: the folder its name led to (device and inode, links followed)
// and whether the name itself was a symbolic link.
struct folder_step {
    std::string path;           // the folder's path as given, ending in "/"
    bool exists = false;        // a folder was there (links followed)
    bool through_link = false;  // the folder's name itself was a symbolic link
    uint64_t device = 0, inode = 0;
};
// What tells one state of a file on the disk from another: its size, its
// modification time and which file it is (device and inode), and how the
// name reached it: through a symbolic link (and where that led) or not.  A
// file rewritten, another file renamed over the name, or a link put in the
// name's place or turned elsewhere, gives another stamp.  The folders on
// the way to the name are kept beside (folders) and compared apart
// (first_moved_folder): a file reached through a folder moved is no
// change of the file, but another file.
struct file_stamp {
    bool exists = false;  // false: nothing, or no regular file, under the name
    int64_t size = 0;
    int64_t modified_ns = 0;
    uint64_t device = 0, inode = 0;
    bool through_link = false;  // the name itself is a symbolic link
    std::string led_to;         // through_link: where it led (link_target), whatever is there
    // Every folder on the way to the name, outermost first ("/a/", "/a/b/"
    // for "/a/b/f"; "a/" for "a/f"); the file system's root is not one.
    std::vector<folder_step> folders;
    bool operator==(const file_stamp& o) const
    {
        return exists == o.exists && size == o.size && modified_ns == o.modified_ns && device == o.device &&
               inode == o.inode && through_link == o.through_link && led_to == o.led_to;
    }
    bool operator!=(const file_stamp& o) const { return !(*this == o); }
};
// The stamp of the regular file at path, links followed; how the name
// reached it, and the folders on the way, are told whether or not a file
// is there.
file_stamp stamp_of(const std::string& path);
// The first folder on the way to the name of then (its index in
// then.folders) that now, stamped later under the same name, finds changed:
// its name has become a symbolic link, or leads to another folder (another
// device or inode) than it led to then.  -1 when none did: a folder that is
// gone, with nothing in its place, is no other folder.
int first_moved_folder(const file_stamp& then, const file_stamp& now);
// Puts what was written to an open file on the disk itself; false on failure.
bool sync_file(FILE* file);
// Makes a new, empty file in the folder of target under a fresh name
// (temp_name_for: target + "." + 12 lower-case hex digits + ".tmp", the
// target's name cut short where that would pass the file system's limit)
// and opens it for binary writing.  The name is created exclusively: an
// entry already there under that name (a file, a folder, a symbolic link
// planted by someone else) is never opened or followed; another name is
// tried instead.  Null when no file could be made (the name made is then
// empty, errno tells why).  The file stays locked while it is open.
FILE* create_temp_file(const std::string& target, std::string* made);
// The name of target's temporary file with the unique part part: target +
// "." + part + ".tmp", with the target's name cut short (at a character's
// first byte) as far as needed for the name to fit the longest name and
// path the target's file system takes.  A shorter fresh name in the same
// folder, so that every file that can be opened can be saved in place.
std::string temp_name_for(const std::string& target, const std::string& part);
// Removes the temporary files that earlier writes of target left when they
// were cut off by a kill or a crash, keeping keep and everything that is not
// surely such a leftover.  A file goes only when it is under one of
// create_temp_file's names for target, is a regular file of this user with
// no other name (no hard link), is held locked by no write of this program
// and open by no process (a write lease on it is granted, and still held
// just before the removal; a file another program reads stays; where the
// file system grants no leases, every file stays), and is empty or begins
// with the bytes head (as far as it goes): what a write of that kind puts
// first.  A look-alike file of the user's own with other content stays.
struct leftover_sweep {
    std::vector<std::string> removed;  // the files removed
    // Files kept only because their file system grants no leases.
    std::vector<std::string> unleased;
};
leftover_sweep remove_leftover_temp_files(const std::string& target, const std::string& keep,
                                          const std::string& head);
// How the clean-up takes its write lease on an open leftover: 0 when it
// holds one, else the system's error code.  The program's own sets the
// signal of a lease break and asks for the lease; tests put in one that
// lets someone open the file meanwhile, or one that a file system without
// leases would give.
extern int (*take_write_lease)(int fd);
// Where the unique part of each name create_temp_file tries comes from (its
// low 48 bits are used).  Null, as in the program: the process id, the
// clock and a counter.  Tests set their own to know the names beforehand.
extern unsigned long long (*temp_name_source)();
// Adds bytes at the end of the regular file at path, making an empty one
// first when nothing is there.  A symbolic link at path is never followed
// (not even one that leads nowhere), and nothing but a regular file is
// written: a folder, a pipe or a device is left alone, and a pipe without a
// reader never holds the caller up.  False when not every byte was written.
bool append_to_file(const std::string& path, const std::string& bytes);
// Puts a new, empty regular file at path in place of whatever entry is
// there (a symbolic link is replaced, never followed; a file linked from
// elsewhere is replaced, not emptied): a file made by create_temp_file,
// renamed over path.  False when that failed (the entry is then left).
// Then removes the empty files earlier such writes left when they were cut
// off (as remove_leftover_temp_files), telling swept, when given, which.
bool replace_with_empty_file(const std::string& path, leftover_sweep* swept = nullptr);
// True when path is a symbolic link (whether or not it leads anywhere).
bool is_symlink(const std::string& path);
// What stands under a name itself, a symbolic link not followed.
enum entry_kind_t { entry_none, entry_regular_file, entry_symlink, entry_folder, entry_other };
entry_kind_t entry_kind_here(const std::string& path);
// Where path leads when it is a symbolic link, followed link by link (a
// relative link from the link's own folder), whether or not anything is
// there; path itself when it is no link.  "" with errno ELOOP after 40
// links.
std::string link_target(const std::string& path);
// Puts the folder holding a file on the disk itself, so that a rename into
// it survives a power loss; true as well where the file system keeps no
// such state to flush.  False on failure.
bool sync_parent_dir(const std::string& file_path);

struct dir_entry {
    std::string name;
    bool is_dir = false;
    bool is_file = false;   // a regular file (not a folder, pipe or device)
    bool hidden = false;
    bool reachable = true;  // false for a link that leads nowhere
};
// Entries of a folder, without "." and "..". False when it cannot be read.
bool list_dir(const std::string& path, std::vector<dir_entry>* out);
// The absolute path of an existing entry with every link followed, so that
// two paths to one folder give the same text; "" when it cannot be resolved.
std::string real_path(const std::string& path);

// Read-only view of a whole file.
// A whole file in memory, read-only.  Files of up to map_file_read_limit
// bytes are read into the heap (cheaper than mapping their pages one fault
// at a time); larger ones are mapped.  With always_map every file is
// mapped, so that only the pages read are in memory (the font faces, of
// which a few pages are used).
struct mapped_file {
    const char* data = nullptr;
    size_t size = 0;
    void* handle = nullptr;
    bool heap = false;  // handle is a heap block rather than a mapping
};
constexpr size_t map_file_read_limit = 64u << 20;
bool map_file(const std::string& path, mapped_file* out, bool always_map = false);
void unmap_file(mapped_file* m);

// Special folders, each ending in "/": 0 desktop, 1 local application data,
// 2 temporary, 3 home.  "" when unknown.
std::string special_folder(int kind);

// Files compiled into the program, looked up without regard to case.
const unsigned char* find_embedded(const std::string& name, size_t* size);

// ---------------------------------------------------------------- desktop services
// A message box; returns at once (and only logs through the callback) in
// test mode or without a display.
void set_message_box_silent(bool silent);
void message_box(const char* title, const char* text);
void beep();
bool clipboard_get(std::string* text);
bool clipboard_set(const std::string& text);
// Hands a URL or a file to the desktop's handler (xdg-open), never through a shell.
bool shell_open(const std::string& what);
// Ends the process at once with the given code, without running destructors.
[[noreturn]] void exit_now(int code);

// ---------------------------------------------------------------- interface language
// The two- or three-letter code ("de", "pt", ...) of the user's interface
// language from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as the system's
// message catalogues choose it; "" for the C or POSIX locale or none.
std::string user_language_code();

}  // namespace plat
