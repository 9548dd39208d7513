// Files, time, threads, memory and process services on POSIX.
#include "platform/plat.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <spawn.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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
        struct stat st;
        if (stat((base + n).c_str(), &st) == 0) de.is_dir = S_ISDIR(st.st_mode);
        out->push_back(de);
    }
    closedir(d);
    return true;
}

bool map_file(const std::string& path, mapped_file* out)
{
    *out = mapped_file();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (p == MAP_FAILED) return false;
    out->data = static_cast<const char*>(p);
    out->size = static_cast<size_t>(st.st_size);
    out->handle = p;
    return true;
}

void unmap_file(mapped_file* m)
{
    if (m->handle) munmap(m->handle, m->size);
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
