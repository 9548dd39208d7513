/*
 * Defines rename, fsync and opendir ahead of the C library's, passes each call on through
 * dlsym(RTLD_NEXT) and notes it in one list for the whole process while a disk_call_record is
 * alive. A rename or fsync is noted only when it succeeded, an opendir whatever its result.
 * save_problem works on a copy of that list, and one mutex guards both the list and the recording
 * flag.
 */
#include "support/disk_calls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace {
std::mutex record_lock;
bool recording = false;
std::vector<disk_call>& record()
{
    static std::vector<disk_call> calls;
    return calls;
}

void note(disk_call call)
{
    std::lock_guard<std::mutex> l(record_lock);
    if (recording) record().push_back(std::move(call));
}

std::string fd_path(int fd)
{
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    // readlink writes no terminating null, so the returned length bounds the text; a failure gives
    // an empty path.
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}
}  // namespace

std::string canonical_path(const std::string& path)
{
    // "/tmp/a/" becomes "/tmp/a", then folder "/tmp" and name "a"; a bare "a" gets the folder ".".
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) return path;
    std::string out = resolved;
    if (out != "/") out += '/';
    return out + name;
}

// Records share one list, so keep one alive at a time: a second would empty the first's list, and
// its end would stop the recording.
disk_call_record::disk_call_record()
{
    std::lock_guard<std::mutex> l(record_lock);
    record().clear();
    recording = true;
}

disk_call_record::~disk_call_record()
{
    std::lock_guard<std::mutex> l(record_lock);
    recording = false;
    record().clear();
}

std::vector<disk_call> disk_call_record::calls() const
{
    std::lock_guard<std::mutex> l(record_lock);
    return record();
}

std::string disk_call_record::text() const
{
    std::string out;
    for (const disk_call& c : calls())
        out += c.what == "rename" ? "rename " + c.from + " -> " + c.path + "\n" : c.what + " " + c.path + "\n";
    return out;
}

std::string disk_call_record::save_problem(const std::string& target) const
{
    const std::vector<disk_call> all = calls();
    const std::string file = canonical_path(target);
    // For "/x" the only slash is at 0; keeping one character makes the folder "/" instead of empty
    // text.
    const std::string folder = file.substr(0, file.rfind('/') == 0 ? 1 : file.rfind('/'));
    size_t at = all.size();
    // No break here: the last rename onto the file is the one judged.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].what == "rename" && all[i].path == file) at = i;
    if (at == all.size()) return "no rename onto " + file;
    bool before = false, after = false;
    for (size_t i = 0; i < at; ++i) before = before || (all[i].what == "fsync" && all[i].path == all[at].from);
    for (size_t i = at + 1; i < all.size(); ++i) after = after || (all[i].what == "fsync" && all[i].path == folder);
    if (!before) return "the temporary file " + all[at].from + " was not flushed before the rename";
    if (!after) return "the folder " + folder + " was not flushed after the rename";
    return "";
}

// The program's own calls land here first.
extern "C" int rename(const char* from, const char* to) noexcept
{
    using fn = int (*)(const char*, const char*);
    static const fn real = reinterpret_cast<fn>(::dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    // Noting the call resolves paths, which can change errno; the caller must see what the real
    // call left.
    const int saved = errno;
    // The old name is gone by now, but canonical_path needs only its folder to exist.
    if (result == 0) note({"rename", canonical_path(to), canonical_path(from)});
    errno = saved;
    return result;
}

extern "C" int fsync(int fd)
{
    using fn = int (*)(int);
    static const fn real = reinterpret_cast<fn>(::dlsym(RTLD_NEXT, "fsync"));
    const int result = real(fd);
    const int saved = errno;
    if (result == 0) note({"fsync", fd_path(fd), ""});
    errno = saved;
    return result;
}

extern "C" DIR* opendir(const char* name)
{
    using fn = DIR* (*)(const char*);
    static const fn real = reinterpret_cast<fn>(::dlsym(RTLD_NEXT, "opendir"));
    DIR* result = real(name);
    const int saved = errno;
    char resolved[PATH_MAX];
    // name is never null: the library declares it so, and real() used it.
    note({"opendir", ::realpath(name, resolved) ? std::string(resolved) : std::string(name), ""});
    errno = saved;
    return result;
}
