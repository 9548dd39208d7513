// Files, time, threads, memory and process services on POSIX.
#include "platform/plat.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <spawn.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

struct embedded_file {
    const char* name;
    const unsigned char* data;
    unsigned long size;
};
extern const embedded_file embedded_files[];

namespace plat {

int64_t usec_clock()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void sleep_ms(int ms)
{
    if (ms <= 0) return;
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

int processor_count()
{
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

bool set_thread_affinity_first_cpu()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0;
}

uint64_t thread_affinity_mask()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 0;
    uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        if (CPU_ISSET(i, &set)) mask |= uint64_t(1) << i;
    return mask;
}

namespace {
thread_local int t_last_error = 0;

struct thread_rec {
    pthread_t thread;
    int (*fn)(void*) = nullptr;
    void* arg = nullptr;
    int exit_code = 0;
    std::mutex m;
    std::condition_variable cv;
    bool id_known = false;
    uint32_t id = 0;
};

void* thread_trampoline(void* p)
{
    thread_rec* r = static_cast<thread_rec*>(p);
    {
        std::lock_guard<std::mutex> l(r->m);
        r->id = current_thread_id();
        r->id_known = true;
    }
    r->cv.notify_all();
    r->exit_code = r->fn(r->arg);
    return nullptr;
}
}  // namespace

int last_error_code() { return t_last_error; }

uint32_t current_thread_id() { return static_cast<uint32_t>(syscall(SYS_gettid)); }

thread_handle thread_start(int (*fn)(void*), void* arg, uint32_t* thread_id)
{
    thread_rec* r = new thread_rec;
    r->fn = fn;
    r->arg = arg;
    int rc = pthread_create(&r->thread, nullptr, thread_trampoline, r);
    if (rc != 0) {
        t_last_error = rc;
        delete r;
        return nullptr;
    }
    std::unique_lock<std::mutex> l(r->m);
    r->cv.wait(l, [r] { return r->id_known; });
    if (thread_id) *thread_id = r->id;
    return r;
}

bool thread_join(thread_handle h, int* exit_code)
{
    if (!h) return false;
    thread_rec* r = static_cast<thread_rec*>(h);
    int rc = pthread_join(r->thread, nullptr);
    if (rc != 0) {
        t_last_error = rc;
        return false;
    }
    if (exit_code) *exit_code = r->exit_code;
    delete r;
    return true;
}

struct semaphore {
    std::mutex m;
    std::condition_variable cv;
    int count = 0;
    int maximum = 1;
};

semaphore* semaphore_create(int initial, int maximum)
{
    semaphore* s = new semaphore;
    s->maximum = maximum < 1 ? 1 : maximum;
    s->count = std::min(std::max(initial, 0), s->maximum);
    return s;
}

void semaphore_destroy(semaphore* s) { delete s; }

void semaphore_post(semaphore* s, int count)
{
    {
        std::lock_guard<std::mutex> l(s->m);
        s->count = std::min(s->count + count, s->maximum);
    }
    s->cv.notify_all();
}

bool semaphore_wait(semaphore* s, int timeout_ms)
{
    std::unique_lock<std::mutex> l(s->m);
    auto ready = [s] { return s->count > 0; };
    if (timeout_ms < 0) {
        s->cv.wait(l, ready);
    } else if (!s->cv.wait_for(l, std::chrono::milliseconds(timeout_ms), ready)) {
        return false;
    }
    --s->count;
    return true;
}

bool get_memory_status(memory_status* out)
{
    std::ifstream mi("/proc/meminfo");
    if (!mi) return false;
    std::string key;
    uint64_t value = 0;
    std::string unit;
    bool got = false;
    while (mi >> key >> value) {
        std::getline(mi, unit);
        if (key == "MemTotal:") { out->total_physical = value * 1024; got = true; }
        if (key == "MemAvailable:") out->available_physical = value * 1024;
        if (key == "SwapTotal:") out->total_swap = value * 1024;
        if (key == "SwapFree:") out->free_swap = value * 1024;
    }
    std::ifstream st("/proc/self/status");
    std::string line;
    while (std::getline(st, line)) {
        unsigned long long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %llu", &kb) == 1) out->process_resident = kb * 1024;
    }
    // A 64-bit process's address space: 128 TiB of user space.
    out->total_virtual = uint64_t(1) << 47;
    return got;
}

bool get_process_memory(process_memory* out)
{
    *out = process_memory();
    std::ifstream st("/proc/self/status");
    if (!st) return false;
    std::string line;
    while (std::getline(st, line)) {
        unsigned long long kb = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %llu", &kb) == 1) out->peak_resident = kb * 1024;
        if (std::sscanf(line.c_str(), "VmRSS: %llu", &kb) == 1) out->resident = kb * 1024;
        if (std::sscanf(line.c_str(), "VmPTE: %llu", &kb) == 1) out->page_tables = kb * 1024;
        if (std::sscanf(line.c_str(), "VmSwap: %llu", &kb) == 1) out->swapped = kb * 1024;
    }
    // /proc/self/stat: the minor and major fault counts are fields 10 and 12,
    // counted after the command name, which is in parentheses.
    std::ifstream sf("/proc/self/stat");
    std::string text;
    std::getline(sf, text);
    size_t close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream rest(text.substr(close + 1));
        std::vector<std::string> f;
        std::string w;
        while (rest >> w) f.push_back(w);
        // f[0] is field 3 (state): field n is f[n - 3].
        if (f.size() > 9) out->page_faults = std::strtoull(f[7].c_str(), nullptr, 10) +
                                             std::strtoull(f[9].c_str(), nullptr, 10);
    }
    return true;
}

bool get_memory_map(std::vector<memory_region>* out)
{
    out->clear();
    std::ifstream in("/proc/self/maps");
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        memory_region r;
        unsigned long long a = 0, b = 0, ino = 0;
        char perms[8] = {};
        int path_at = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx %7s %*s %*s %llu %n", &a, &b, perms, &ino, &path_at) < 4) continue;
        r.start = a;
        r.end = b;
        r.read = perms[0] == 'r';
        r.write = perms[1] == 'w';
        r.execute = perms[2] == 'x';
        r.shared = perms[3] == 's';
        r.inode = ino;
        if (path_at > 0 && static_cast<size_t>(path_at) <= line.size()) r.path = line.substr(path_at);
        out->push_back(r);
    }
    return true;
}

bool get_heap_totals(heap_totals* out)
{
    struct mallinfo2 mi = mallinfo2();
    out->arena = mi.arena;
    out->mapped = mi.hblkhd;
    out->in_use = mi.uordblks + mi.hblkhd;
    out->free = mi.fordblks;
    out->releasable = mi.keepcost;
    return true;
}

namespace {
std::vector<std::pair<std::string, int>> read_cpus()
{
    std::vector<std::pair<std::string, int>> cpus;
    std::ifstream ci("/proc/cpuinfo");
    std::string line;
    while (std::getline(ci, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.pop_back();
        std::string val = line.substr(colon + 1);
        while (!val.empty() && val[0] == ' ') val.erase(0, 1);
        if (key == "processor") cpus.push_back({"", 0});
        else if (key == "model name" && !cpus.empty()) cpus.back().first = val;
        else if (key == "cpu MHz" && !cpus.empty()) cpus.back().second = std::atoi(val.c_str());
    }
    return cpus;
}
}  // namespace

std::string cpu_name(int index)
{
    auto cpus = read_cpus();
    return index >= 0 && index < (int)cpus.size() ? cpus[index].first : "";
}

int cpu_mhz(int index)
{
    auto cpus = read_cpus();
    return index >= 0 && index < (int)cpus.size() ? cpus[index].second : 0;
}

std::string os_description()
{
    utsname u;
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

os_version_info os_version()
{
    os_version_info v;
    utsname u;
    if (uname(&u) != 0) return v;
    v.name = u.sysname;
    std::sscanf(u.release, "%d.%d.%d", &v.major, &v.minor, &v.build);
    v.machine = u.machine;
    v.version = u.version;
    v.is_64bit = v.machine == "x86_64" || v.machine == "aarch64" || v.machine == "ppc64le" ||
                 v.machine == "s390x" || v.machine == "riscv64";
    return v;
}

int processor_type()
{
    std::string m = os_version().machine;
    if (m == "x86_64") return 8664;
    if (m == "i386") return 386;
    if (m == "i486") return 486;
    if (m == "i586" || m == "i686") return 586;
    return 0;
}

int allocation_granularity()
{
    long n = sysconf(_SC_PAGESIZE);
    return n > 0 ? static_cast<int>(n) : 4096;
}

namespace {
struct page_block {
    uintptr_t start, end;
};
// The blocks made so far.  Made on first use: blocks may be asked for while
// the program's static objects are being set up.
struct page_blocks {
    std::mutex lock;
    std::vector<page_block> list;
};
page_blocks& blocks()
{
    static page_blocks b;
    return b;
}

bool inside_page_block(uintptr_t start, uintptr_t end)
{
    page_blocks& b = blocks();
    std::lock_guard<std::mutex> lock(b.lock);
    for (const page_block& k : b.list)
        if (start >= k.start && end <= k.end) return true;
    return false;
}
}  // namespace

unsigned char* zeroed_block(size_t bytes)
{
    if (bytes == 0) return nullptr;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    page_blocks& b = blocks();
    std::lock_guard<std::mutex> lock(b.lock);
    b.list.push_back({reinterpret_cast<uintptr_t>(p), reinterpret_cast<uintptr_t>(p) + bytes});
    return static_cast<unsigned char*>(p);
}

void zero_memory(void* p, size_t n)
{
    if (!p || n == 0) return;
    const uintptr_t start = reinterpret_cast<uintptr_t>(p), end = start + n;
    const uintptr_t page = static_cast<uintptr_t>(allocation_granularity());
    const uintptr_t first = (start + page - 1) / page * page, last = end / page * page;
    // A private anonymous mapping gives fresh zero pages after MADV_DONTNEED.
    if (first < last && inside_page_block(start, end) &&
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) {
        std::memset(p, 0, first - start);
        std::memset(reinterpret_cast<void*>(last), 0, end - last);
        return;
    }
    std::memset(p, 0, n);
}

void prefault(void* p, size_t n)
{
#ifndef MADV_POPULATE_WRITE
    const int MADV_POPULATE_WRITE = 23;
#endif
    if (!p || n == 0) return;
    const uintptr_t page = static_cast<uintptr_t>(allocation_granularity());
    const uintptr_t start = reinterpret_cast<uintptr_t>(p) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n + page - 1) / page * page;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

std::string executable_path()
{
    std::vector<char> buf(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buf.data(), PATH_MAX);
    if (n <= 0) return "";
    return std::string(buf.data(), static_cast<size_t>(n));
}

bool set_current_dir(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string current_dir()
{
    std::vector<char> buf(PATH_MAX + 1);
    if (!getcwd(buf.data(), buf.size())) return "";
    std::string s = buf.data();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

bool file_exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dir_exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool make_dir(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) == 0) return true;
    return errno == EEXIST && dir_exists(path);
}

int make_dir_code(const std::string& path)
{
    if (path.empty()) return ENOENT;
    return mkdir(path.c_str(), 0755) == 0 ? 0 : errno;
}

bool entry_exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool remove_file(const std::string& path) { return unlink(path.c_str()) == 0; }

bool rename_file(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

int file_mode(const std::string& path)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

bool set_file_mode(const std::string& path, int mode)
{
    return chmod(path.c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

int file_write_refusal(const std::string& path)
{
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    // The super-user may write any file, so the owner's write bit decides.
    if ((st.st_mode & S_IWUSR) == 0) return EACCES;
    return access(path.c_str(), W_OK) != 0 ? errno : 0;
}

namespace {
// The folders on the way to the name at path, outermost first.
std::vector<folder_step> folders_on_the_way(const std::string& path)
{
    std::vector<folder_step> steps;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (slash == 0) continue;  // the file system's root
        folder_step step;
        step.path = path.substr(0, slash + 1);
        const std::string name = path.substr(0, slash);
        struct stat st;
        step.through_link = lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        if (stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            step.exists = true;
            step.device = static_cast<uint64_t>(st.st_dev);
            step.inode = static_cast<uint64_t>(st.st_ino);
        }
        steps.push_back(step);
    }
    return steps;
}
}  // namespace

int first_moved_folder(const file_stamp& then, const file_stamp& now)
{
    const size_t n = std::min(then.folders.size(), now.folders.size());
    for (size_t i = 0; i < n; ++i) {
        const folder_step& was = then.folders[i];
        const folder_step& is = now.folders[i];
        if (was.path != is.path) break;  // stamps of two names
        if (is.through_link && !was.through_link) return static_cast<int>(i);
        if (is.exists && (!was.exists || is.device != was.device || is.inode != was.inode))
            return static_cast<int>(i);
    }
    return -1;
}

file_stamp stamp_of(const std::string& path)
{
    struct stat st;
    file_stamp stamp;
    stamp.folders = folders_on_the_way(path);
    if (!path.empty() && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        stamp.through_link = true;
        stamp.led_to = link_target(path);
    }
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modified_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    return stamp;
}

bool sync_file(FILE* file)
{
    if (!file || std::fflush(file) != 0) return false;
    return fsync(fileno(file)) == 0;
}

unsigned long long (*temp_name_source)() = nullptr;

namespace {
constexpr size_t temp_part_digits = 12;
// What a temporary's name adds to its stem: ".", the digits, ".tmp".
constexpr size_t temp_name_extra = 1 + temp_part_digits + 4;

// The longest name the file system of folder (a system path ending in "/",
// or "" for the current folder) takes.
size_t longest_name_in(const std::string& folder)
{
    const long n = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<size_t>(n) : static_cast<size_t>(NAME_MAX);
}

// The name a temporary of the file called file in folder begins with: the
// file's name, cut short where the whole would be longer than the file
// system takes (a name, or the path), at a character's first byte so that
// the name stays UTF-8.  Both the writer and the clean-up take it from here,
// so a cut name is recognised as one of the file's.
std::string temp_stem(const std::string& folder, const std::string& file)
{
    const size_t longest = longest_name_in(folder);
    size_t room = longest > temp_name_extra ? longest - temp_name_extra : 0;
    const size_t used = folder.size() + temp_name_extra;
    const size_t path_room = used < PATH_MAX ? PATH_MAX - 1 - used : 0;
    room = std::min(room, path_room);
    if (file.size() <= room) return file;
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(file[cut]) & 0xC0) == 0x80) --cut;
    return file.substr(0, cut);
}

// True when name is stem + "." + temp_part_digits lower-case hex digits +
// ".tmp": a name create_temp_file makes for a target whose stem that is.
bool is_temp_name_of(const std::string& name, const std::string& stem)
{
    if (name.size() != stem.size() + temp_name_extra) return false;
    if (name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.') return false;
    for (size_t i = stem.size() + 1; i < stem.size() + 1 + temp_part_digits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Whether the open file fd (a regular file of st) begins as a save whose
// first bytes are head does: empty (cut off before its first write), or
// its first bytes, as far as it goes, those of head.
bool begins_as_a_save(int fd, const struct stat& st, const std::string& head)
{
    if (st.st_size == 0) return true;
    if (head.empty()) return false;
    const size_t n = std::min(head.size(), static_cast<size_t>(st.st_size));
    std::string first(n, '\0');
    size_t got = 0;
    while (got < n) {
        const ssize_t r = pread(fd, &first[got], n - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return first.compare(0, n, head, 0, n) == 0;
}

// Removes path when it is surely what a save of this program left when it
// was cut off: a regular file of this user with no other name, that no
// write of this program holds locked and that nobody else has open (the
// kernel grants a write lease only on a file no other open description
// refers to; where leases are not to be had, the file stays), beginning as
// a save of that kind does.  What became of it goes to sweep.
void remove_if_leftover(const std::string& path, const std::string& head, leftover_sweep& sweep)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const int refused = take_write_lease(fd);
        if (refused == 0) {
            struct stat now;
            // The name still leads to this very file, and nobody opened it
            // while it was looked at: an open breaks the lease.
            if (begins_as_a_save(fd, st, head) && lstat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev &&
                now.st_ino == st.st_ino && fcntl(fd, F_GETLEASE) == F_WRLCK && unlink(path.c_str()) == 0)
                sweep.removed.push_back(path);
            fcntl(fd, F_SETLEASE, F_UNLCK);
        } else if (refused == EINVAL || refused == ENOSYS || refused == ENOTSUP || refused == EACCES) {
            // The file system (or the system's setting) grants no leases:
            // whether someone has the file open cannot be told.
            sweep.unleased.push_back(path);
        }
    }
    close(fd);
}
}  // namespace

// Someone opening the file while the lease is held breaks it, and the
// kernel tells the holder with a signal: SIGURG, which by default is
// ignored, not SIGIO, which by default ends the program.
int (*take_write_lease)(int fd) = [](int fd) {
    return fcntl(fd, F_SETSIG, SIGURG) == 0 && fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 0 : errno;
};

std::string temp_name_for(const std::string& target, const std::string& part)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    return folder + temp_stem(folder, target.substr(folder.size())) + "." + part + ".tmp";
}

leftover_sweep remove_leftover_temp_files(const std::string& target, const std::string& keep,
                                          const std::string& head)
{
    leftover_sweep sweep;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string stem = temp_stem(folder, target.substr(folder.size()));
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return sweep;
    std::vector<std::string> found;
    while (dirent* e = readdir(d))
        if (is_temp_name_of(e->d_name, stem)) found.push_back(folder + e->d_name);
    closedir(d);
    for (const std::string& path : found)
        if (path != keep) remove_if_leftover(path, head, sweep);
    return sweep;
}

FILE* create_temp_file(const std::string& target, std::string* made)
{
    static std::atomic<unsigned> counter{0};
    if (made) made->clear();
    if (target.empty()) return nullptr;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The process id, the clock and a counter make the name unique
        // among this program's own files; O_EXCL makes it fresh on disk.
        const unsigned long long mix =
            temp_name_source ? temp_name_source()
                             : (static_cast<unsigned long long>(getpid()) << 40) ^
                                   static_cast<unsigned long long>(usec_clock()) ^
                                   (static_cast<unsigned long long>(counter.fetch_add(1)) * 0x9E3779B97F4A7C15ull);
        char part[24];
        std::snprintf(part, sizeof part, "%012llx", mix & 0xFFFFFFFFFFFFull);
        const std::string name = temp_name_for(target, part);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        FILE* f = fdopen(fd, "wb");
        if (!f) {
            const int why = errno;
            close(fd);
            unlink(name.c_str());
            errno = why;
            return nullptr;
        }
        // The lock tells other writers of the same target that this file
        // is in use; closing the file lets it go.
        flock(fd, LOCK_EX | LOCK_NB);
        if (made) *made = name;
        return f;
    }
    errno = EEXIST;
    return nullptr;
}

bool append_to_file(const std::string& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    return close(fd) == 0 && ok;
}

bool replace_with_empty_file(const std::string& path, leftover_sweep* swept)
{
    std::string temp;
    FILE* f = create_temp_file(path, &temp);
    if (!f) return false;
    const bool closed = std::fclose(f) == 0;
    if (!closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // What earlier such writes left is empty as well.
    leftover_sweep sweep = remove_leftover_temp_files(path, "", "");
    if (swept) *swept = std::move(sweep);
    return true;
}

bool is_symlink(const std::string& path)
{
    struct stat st;
    return !path.empty() && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

entry_kind_t entry_kind_here(const std::string& path)
{
    struct stat st;
    if (path.empty() || lstat(path.c_str(), &st) != 0) return entry_none;
    if (S_ISREG(st.st_mode)) return entry_regular_file;
    if (S_ISLNK(st.st_mode)) return entry_symlink;
    if (S_ISDIR(st.st_mode)) return entry_folder;
    return entry_other;
}

std::string link_target(const std::string& path)
{
    std::string p = path;
    for (int links = 0; links <= 40; ++links) {
        struct stat st;
        if (p.empty() || lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string text(PATH_MAX, '\0');
        const ssize_t n = readlink(p.c_str(), &text[0], text.size());
        if (n <= 0) return p;
        text.resize(static_cast<size_t>(n));
        const size_t slash = p.rfind('/');
        p = text[0] == '/' || slash == std::string::npos ? text : p.substr(0, slash + 1) + text;
    }
    errno = ELOOP;
    return std::string();
}

bool sync_parent_dir(const std::string& file_path)
{
    const size_t slash = file_path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".")
                            : slash == 0                ? std::string("/")
                                                        : file_path.substr(0, slash);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    // Some file systems cannot flush a folder and say so; there is nothing
    // to put on the disk there.
    if (!ok && (errno == EINVAL || errno == EROFS || errno == ENOTSUP)) ok = true;
    close(fd);
    return ok;
}

int64_t file_size(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool list_dir(const std::string& path, std::vector<dir_entry>* out)
{
    DIR* d = opendir(path.empty() ? "." : path.c_str());
    if (!d) return false;
    std::string base = path;
    if (!base.empty() && base.back() != '/') base += '/';
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        dir_entry de;
        de.name = n;
        de.hidden = n[0] == '.';
        // The entry's own type when the file system gives it; links (whose
        // target decides) and unknown types are asked of stat.
        if (e->d_type == DT_DIR || e->d_type == DT_REG) {
            de.is_dir = e->d_type == DT_DIR;
            de.is_file = e->d_type == DT_REG;
        } else {
            struct stat st;
            if (stat((base + n).c_str(), &st) == 0) {
                de.is_dir = S_ISDIR(st.st_mode);
                de.is_file = S_ISREG(st.st_mode);
            } else {
                de.reachable = false;
            }
        }
        out->push_back(de);
    }
    closedir(d);
    return true;
}

std::string real_path(const std::string& path)
{
    char* r = realpath(path.empty() ? "." : path.c_str(), nullptr);
    if (!r) return std::string();
    std::string out = r;
    std::free(r);
    return out;
}

bool map_file(const std::string& path, mapped_file* out, bool always_map)
{
    *out = mapped_file();
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    if (st.st_size == 0) {
        // An empty file maps to an empty view.
        close(fd);
        static const char empty[1] = {0};
        out->data = empty;
        return true;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    if (size <= map_file_read_limit && !always_map) {
        char* block = static_cast<char*>(std::malloc(size));
        size_t got = 0;
        while (block && got < size) {
            const ssize_t n = read(fd, block + got, size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        close(fd);
        if (!block || got != size) {
            std::free(block);
            return false;
        }
        out->data = block;
        out->size = size;
        out->handle = block;
        out->heap = true;
        return true;
    }
    void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (p == MAP_FAILED) return false;
    out->data = static_cast<const char*>(p);
    out->size = static_cast<size_t>(st.st_size);
    out->handle = p;
    return true;
}

void unmap_file(mapped_file* m)
{
    if (m->heap)
        std::free(m->handle);
    else if (m->handle)
        munmap(m->handle, m->size);
    *m = mapped_file();
}

std::string special_folder(int kind)
{
    auto with_slash = [](std::string s) {
        if (!s.empty() && s.back() != '/') s += '/';
        return s;
    };
    const char* home = std::getenv("HOME");
    std::string h = home && *home ? with_slash(home) : "";
    switch (kind) {
    case 0: {
        const char* d = std::getenv("XDG_DESKTOP_DIR");
        if (d && *d) return with_slash(d);
        return h.empty() ? "" : h + "Desktop/";
    }
    case 1: {
        const char* d = std::getenv("XDG_DATA_HOME");
        if (d && *d) return with_slash(d);
        return h.empty() ? "" : h + ".local/share/";
    }
    case 2: {
        const char* d = std::getenv("TMPDIR");
        return with_slash(d && *d ? d : "/tmp");
    }
    case 3:
        return h;
    default:
        return "";
    }
}

const unsigned char* find_embedded(const std::string& name, size_t* size)
{
    for (const embedded_file* f = embedded_files; f->name; ++f) {
        if (strcasecmp(f->name, name.c_str()) == 0) {
            if (size) *size = f->size;
            return f->data;
        }
    }
    return nullptr;
}

bool shell_open(const std::string& what)
{
    if (what.empty()) return false;
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", what.c_str(), nullptr};
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // Reap the opener in the background so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void exit_now(int code)
{
    std::fflush(nullptr);
    _exit(code);
}

}  // namespace plat
