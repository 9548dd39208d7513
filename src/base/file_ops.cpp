#include "base/file_ops.h"

#include "base/hl_string.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <locale>
#include <numeric>
#include <unordered_map>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/constants.h"
#include "base/graphemes.h"
#include "base/localisation.h"
#include "base/log.h"
#include "base/program_run.h"
#include "platform/plat.h"
#include "platform/plat_utf8.h"

std::string (*edited_aircraft_path_hook)() = nullptr;
thread_local double disk_flush_seconds = 0;
void (*list_children_hook)(int file_type, const std::string& folder, std::vector<std::string>& names) = nullptr;

namespace {
const char* const source_name = "FILE_ops";

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_nocase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// a and b equal ignoring case over the shorter of the two: a lies on the way
// to b, or inside it.
bool agrees_nocase(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool begins_nocase(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && agrees_nocase(s, prefix);
}

bool is_sep(char c) { return c == '/' || c == '\\'; }

// What the path lookups of this thread learnt about the disk while a
// path_lookup_scope is open.  A folder is listed once, and every question
// about a name in it (is it there, is it a folder, which entry matches it
// ignoring case) is answered from that listing; the paths already resolved
// are kept as well.
struct folder_listing {
    bool listed = false;  // false: the folder could not be read
    // Entry name -> 1 a regular file, 2 a folder, 3 anything else; a link
    // that leads nowhere is left out, as the system would not find it
    // either.
    std::unordered_map<std::string, int> kinds;
    // Lower-case name -> the entry with that name ignoring case that comes
    // first in byte order.
    std::unordered_map<std::string, std::string> by_lower;
};

struct lookup_cache {
    int depth = 0;
    // Keyed by the folder's system path ending in "/" ("" the current one).
    std::unordered_map<std::string, folder_listing> folders;
    // Entries asked of the system one by one (in folders that cannot be
    // listed): 0 missing, 1 a file, 2 a folder.
    std::unordered_map<std::string, int> kinds;
    // find_path_case's answers.
    std::unordered_map<std::string, std::string> resolved;
};

lookup_cache& lookups()
{
    thread_local lookup_cache cache;
    return cache;
}

void forget_lookups()
{
    lookup_cache& c = lookups();
    c.folders.clear();
    c.kinds.clear();
    c.resolved.clear();
}

std::string lower_text(const std::string& s)
{
    std::string out = s;
    for (char& ch : out) ch = lower(ch);
    return out;
}

// The folder's listing, made on first use.
const folder_listing& listing_of(const std::string& folder)
{
    lookup_cache& c = lookups();
    auto found = c.folders.find(folder);
    if (found != c.folders.end()) return found->second;
    folder_listing& l = c.folders[folder];
    std::vector<plat::dir_entry> entries;
    l.listed = plat::list_dir(folder, &entries);
    for (plat::dir_entry& e : entries) {
        if (e.reachable) l.kinds.emplace(e.name, e.is_dir ? 2 : e.is_file ? 1 : 3);
        auto [at, added] = l.by_lower.emplace(lower_text(e.name), e.name);
        if (!added && e.name < at->second) at->second = e.name;
    }
    return l;
}

int system_kind(const std::string& system_path)
{
    if (!plat::entry_exists(system_path)) return 0;
    return plat::dir_exists(system_path) ? 2 : plat::file_exists(system_path) ? 1 : 3;
}

// 0 when nothing is at the system path, 1 a regular file, 2 a folder, 3
// anything else.
int entry_kind(const std::string& system_path)
{
    lookup_cache& c = lookups();
    if (c.depth == 0) return system_kind(system_path);
    std::string p = system_path;
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    const std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (!name.empty() && name != "." && name != "..") {
        const folder_listing& l = listing_of(slash == std::string::npos ? std::string() : p.substr(0, slash + 1));
        if (l.listed) {
            auto found = l.kinds.find(name);
            const int kind = found == l.kinds.end() ? 0 : found->second;
            // "name/" names a folder only.
            return kind != 2 && system_path.back() == '/' ? 0 : kind;
        }
    }
    auto found = c.kinds.find(system_path);
    if (found != c.kinds.end()) return found->second;
    const int kind = system_kind(system_path);
    c.kinds.emplace(system_path, kind);
    return kind;
}

bool entry_exists(const std::string& system_path) { return entry_kind(system_path) != 0; }

// The component of `folder` (a system path ending in "/", or "" for the
// current folder) whose name equals `name` ignoring case; "" when none does.
std::string match_component(const std::string& folder, const std::string& name)
{
    if (lookups().depth > 0) {
        const folder_listing& l = listing_of(folder);
        auto found = l.by_lower.find(lower_text(name));
        return found == l.by_lower.end() ? std::string() : found->second;
    }
    std::vector<plat::dir_entry> entries;
    std::string best;
    if (plat::list_dir(folder, &entries))
        for (const plat::dir_entry& e : entries)
            if (equal_nocase(e.name, name) && (best.empty() || e.name < best)) best = e.name;
    return best;
}

// Windows-1252 code points of the bytes 0x80 to 0x9F (0 where the code page
// leaves the byte undefined; such bytes are kept as the control character).
const unsigned short cp1252_high[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E,
    0x0178};

void append_utf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp1252_to_utf8(const std::string& in)
{
    std::string out;
    for (unsigned char b : in) {
        unsigned cp = b;
        if (b >= 0x80 && b < 0xA0 && cp1252_high[b - 0x80]) cp = cp1252_high[b - 0x80];
        append_utf8(out, cp);
    }
    return out;
}

// The kind of a name by its extension, or -1 when the extension is not one
// of the program's.
int kind_of_extension(const std::string& name)
{
    if (name.size() <= 3 || name[name.size() - 4] != '.') return -1;
    std::string ext = name.substr(name.size() - 4);
    static const struct {
        const char* ext;
        int kind;
    } table[] = {{".acf", 2}, {".afl", 3}, {".wpn", 4}, {".obj", 5}, {".wav", 6}, {".sit", 7},
                 {".rep", 8}, {".txt", 9}, {".fms", 10}, {".fdr", 11}, {".bmp", 12}, {".png", 12}};
    for (auto& t : table)
        if (equal_nocase(ext, t.ext)) return t.kind;
    return -1;
}

// The edited aircraft's file path, for the "airfoils/", "weapons/",
// "objects/" and "sounds/" places of the listing.
std::string edited_aircraft_path() { return edited_aircraft_path_hook ? edited_aircraft_path_hook() : std::string(); }
}  // namespace

// ---------------------------------------------------------------- paths

bool is_absolute_path(const std::string& path)
{
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return true;
    return !path.empty() && (path[0] == '/' || path[0] == '\\');
}

void full_path(std::string& path)
{
    if (!is_absolute_path(path)) path = root_folder + path;
}

namespace {
std::string resolve_path_case(const std::string& path)
{
    const std::string& base = root_folder;
    if (entry_exists(base + path)) return path;

    std::string found;  // the part of the program path resolved so far
    size_t pos = 0;
    while (pos < path.size()) {
        size_t slash = path.find('/', pos);
        size_t stop = slash == std::string::npos ? path.size() : slash;
        std::string comp = path.substr(pos, stop - pos);
        if (!comp.empty() && !entry_exists(base + found + comp)) {
            std::string match = match_component(base + found, comp);
            if (match.empty()) return found + path.substr(pos);  // the rest stays as written
            comp = match;
        }
        found += comp;
        if (slash != std::string::npos) found += '/';
        pos = stop + 1;
    }
    return found;
}
}  // namespace

std::string find_path_case(const std::string& path)
{
    if (is_absolute_path(path) || path.empty()) return path;
    lookup_cache& c = lookups();
    if (c.depth == 0) return resolve_path_case(path);
    const std::string key = root_folder + '\n' + path;
    auto found = c.resolved.find(key);
    if (found != c.resolved.end()) return found->second;
    std::string result = resolve_path_case(path);
    c.resolved.emplace(key, result);
    return result;
}

path_lookup_scope::path_lookup_scope() { ++lookups().depth; }

path_lookup_scope::~path_lookup_scope()
{
    if (--lookups().depth == 0) forget_lookups();
}

void path_lookups_changed()
{
    if (lookups().depth > 0) forget_lookups();
}

std::string path_to_system(const std::string& path)
{
    std::string p = find_path_case(path);
    full_path(p);
    return p;
}

std::string path_to_write(const std::string& path)
{
    std::string p = path;
    full_path(p);
    return p;
}

bool file_name_is_safe(const std::string& name)
{
    const char* problem = nullptr;
    if (!name.empty() && is_sep(name[0])) problem = "begins at the top of the disk";
    if (!problem) {
        size_t pos = 0;
        while (pos <= name.size()) {
            size_t stop = name.find_first_of("/\\", pos);
            if (stop == std::string::npos) stop = name.size();
            if (name.compare(pos, stop - pos, "..") == 0 && stop - pos == 2) {
                problem = "leaves its folder";
                break;
            }
            pos = stop + 1;
        }
    }
    if (!problem && !root_folder.empty() && name.find(root_folder) != std::string::npos)
        problem = "holds the Skyroot folder";
    if (!problem && name.find_first_of("\\:") != std::string::npos)
        problem = "holds a '\\' or ':' (only '/' may separate folders)";
    if (!problem) return true;
    log_stream << "WARNING: the file name '" << name << "' " << problem << "; it is treated as missing.\n";
    log_stream.flush();
    return false;
}

bool outside_path_usable(std::string& path, std::string* why)
{
    const char* problem = nullptr;
    std::string p = path;
    if (p.empty()) {
        problem = "is empty";
    } else if (is_absolute_path(p)) {
        if (!root_folder.empty() && p.compare(0, root_folder.size(), root_folder) == 0 && p.size() > root_folder.size())
            p.erase(0, root_folder.size());
        else
            problem = "lies outside the Skyroot folder";
    }
    if (!problem && (p.empty() || is_absolute_path(p))) problem = "lies outside the Skyroot folder";
    if (!problem && p.find_first_of("\\:") != std::string::npos)
        problem = "holds a '\\' or ':' (only '/' may separate folders)";
    if (!problem) {
        size_t pos = 0;
        while (pos <= p.size()) {
            size_t stop = p.find('/', pos);
            if (stop == std::string::npos) stop = p.size();
            if (stop - pos == 2 && p.compare(pos, 2, "..") == 0) {
                problem = "leaves the Skyroot folder";
                break;
            }
            pos = stop + 1;
        }
    }
    if (!problem && !root_folder.empty() && p.size() >= root_folder.size() && p.find(root_folder) != std::string::npos)
        problem = "holds the Skyroot folder";
    // The program's strings hold fewer than hl_max_string bytes; a longer
    // stored path would end the program at its first use.  The user is told
    // the characters he sees and the bytes they take.
    if (!problem && p.size() >= hl_max_string) {
        if (why)
            *why = fill_params3(translate("is too long: its %1:characters% characters take %2:bytes% bytes, and a "
                                          "path may take at most %3:most%"),
                                std::to_string(grapheme_count(p)), std::to_string(p.size()),
                                std::to_string(hl_max_string - 1));
        return false;
    }
    if (problem) {
        if (why) *why = translate(problem);
        return false;
    }
    path = p;
    return true;
}

bool name_less(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(lower(a[i])), y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

void path_file_name(std::string& out, const std::string& path)
{
    long n = static_cast<long>(path.size());
    if (n == 0) {
        out.clear();
        return;
    }
    long i = n - 1;
    if (n >= 3 && is_sep(path[n - 1])) i = n - 2;
    while (i > 0 && !is_sep(path[i])) --i;
    if (is_sep(path[i])) out = path.substr(i + 1);
    else out = path;
}

void path_dir_part(std::string& out, const std::string& path)
{
    if (path.size() <= 3) {
        out = path;
        return;
    }
    std::string name;
    path_file_name(name, path);
    out = path.substr(0, path.size() - name.size());
}

// ---------------------------------------------------------------- files

bool sync_folder_of(const std::string& system_path)
{
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = plat::sync_parent_dir(system_path);
    disk_flush_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) {
        log_stream << "WARNING: the folder of " << system_path << " could not be flushed to the disk.\n";
        log_stream.flush();
    }
    return ok;
}

bool file_exists(const std::string& path)
{
    if (lookups().depth == 0) return plat::file_exists(path_to_system(path));
    return entry_kind(path_to_system(path)) == 1;
}

bool file_exists_exactly(const std::string& path) { return plat::file_exists(path_to_write(path)); }

int make_dir(const std::string& path)
{
    std::string p = path;
    if (!p.empty() && p.back() == '/') p.pop_back();
    const int code = plat::make_dir_code(path_to_write(p));
    path_lookups_changed();
    return code;
}

FILE* fopen_utf8(const std::string& path, const char* mode)
{
    const bool reads_only = mode[0] == 'r' && !std::strchr(mode, '+');
    FILE* f = std::fopen((reads_only ? path_to_system(path) : path_to_write(path)).c_str(), mode);
    if (!reads_only) path_lookups_changed();
    return f;
}

namespace {
constexpr size_t filebuf_bytes = 1 << 16;

// Copies [p, e) to out with each "\n" turned into CR LF; out has room for
// twice the bytes.  Gives the end of what was written.
char* copy_with_crlf(const char* p, const char* e, char* out)
{
    while (p < e) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(e - p)));
        const char* stop = nl ? nl : e;
        const size_t n = static_cast<size_t>(stop - p);
        std::memcpy(out, p, n);
        out += n;
        if (nl) {
            *out++ = '\r';
            *out++ = '\n';
        }
        p = nl ? nl + 1 : e;
    }
    return out;
}
}  // namespace

x_filebuf::x_filebuf() : buffer_(filebuf_bytes) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

x_filebuf::~x_filebuf() { close(); }

bool x_filebuf::open(const std::string& system_path, const char* fopen_mode, bool text)
{
    FILE* file = std::fopen(system_path.c_str(), fopen_mode);
    const int why = file ? 0 : errno;
    const bool ok = adopt(file, text);
    if (!ok) error_ = why;
    return ok;
}

void x_filebuf::note_failure(int error)
{
    if (!failed_ || error_ == 0) error_ = error;
    failed_ = true;
}

bool x_filebuf::adopt(FILE* file, bool text)
{
    close();
    file_ = file;
    // The stream keeps its own large buffer: each flush is one write.
    if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
    text_ = text;
    failed_ = file_ == nullptr;
    error_ = file_ ? 0 : errno;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return file_ != nullptr;
}

bool x_filebuf::flush_buffer()
{
    const char* p = pbase();
    const char* e = pptr();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (!file_) {
        failed_ = failed_ || p != e;
        return p == e;
    }
    if (!text_) {
        size_t n = static_cast<size_t>(e - p);
        if (n && std::fwrite(p, 1, n, file_) != n) note_failure(errno);
        return !failed_;
    }
    // Each "\n" becomes CR LF in a second buffer (at most twice the size),
    // written with one call.
    converted_.resize(2 * buffer_.size());
    char* out = converted_.data();
    const size_t n = static_cast<size_t>(copy_with_crlf(p, e, out) - out);
    if (n && std::fwrite(out, 1, n, file_) != n) note_failure(errno);
    return !failed_;
}

std::string x_filebuf::on_disk(const std::string& bytes) const
{
    if (!text_) return bytes;
    std::string out(2 * bytes.size(), '\0');
    out.resize(static_cast<size_t>(copy_with_crlf(bytes.data(), bytes.data() + bytes.size(), &out[0]) - out.data()));
    return out;
}

x_filebuf::int_type x_filebuf::overflow(int_type c)
{
    if (!flush_buffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize x_filebuf::xsputn(const char* s, std::streamsize n)
{
    std::streamsize done = 0;
    while (done < n) {
        std::streamsize room = epptr() - pptr();
        if (room == 0) {
            if (!flush_buffer()) return done;
            continue;
        }
        std::streamsize take = std::min(room, n - done);
        std::memcpy(pptr(), s + done, static_cast<size_t>(take));
        pbump(static_cast<int>(take));
        done += take;
    }
    return done;
}

int x_filebuf::sync()
{
    if (!flush_buffer()) return -1;
    if (file_ && std::fflush(file_) != 0) note_failure(errno);
    return failed_ ? -1 : 0;
}

bool x_filebuf::sync_to_disk()
{
    if (!file_) return false;
    if (sync() != 0) return false;
    const auto t0 = std::chrono::steady_clock::now();
    if (!plat::sync_file(file_)) note_failure(errno);
    disk_flush_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return !failed_;
}

bool x_filebuf::close()
{
    if (!file_) return true;
    sync();
    if (std::fclose(file_) != 0) note_failure(errno);
    file_ = nullptr;
    bool ok = !failed_;
    failed_ = false;
    return ok;
}

x_ofstream::x_ofstream() : std::ostream(nullptr)
{
    rdbuf(&buf_);
    imbue(std::locale::classic());
    setstate(std::ios::badbit);  // nothing open yet
}

x_ofstream::~x_ofstream()
{
    if (is_open()) close();
}

void x_ofstream::write_head(const std::string& head)
{
    if (good()) write(head.data(), static_cast<std::streamsize>(head.size()));
    head_ = buf_.on_disk(head);
}

FILE* (*temp_file_maker)(const std::string& target, std::string* made) = plat::create_temp_file;

void x_ofstream::open(const std::string& path, std::ios::openmode mode)
{
    mode |= std::ios::out;
    if (is_open()) close();
    bool append = (mode & std::ios::app) != 0;
    bool replace = !append && !(mode & std::ios::in);
    bool text = !(mode & std::ios::binary);
    // Written under the name as given: a name-alike found without regard
    // to case is another file.
    target_ = path_to_write(path);
    if (replace && through_links_) target_ = plat::link_target(target_);
    const int link_error = target_.empty() ? errno : 0;
    temp_.clear();
    target_mode_ = -1;
    head_.clear();
    error_ = 0;
    bool ok;
    if (link_error != 0) {
        ok = false;  // links that lead round in a loop
        error_ = link_error;
    } else if (const int refusal = replace ? replacing_write_refusal(target_, &target_mode_) : 0) {
        // A folder, a pipe or a device has the name, or the user keeps this
        // file as it is (read-only), or its disk is read-only: nothing is
        // written over it.
        ok = false;
        error_ = refusal;
    }
    // The temporary file gets a fresh name and is created exclusively, so
    // nothing found beside the target (a link planted under a foreseeable
    // name) is ever written through.
    else if (replace) {
        FILE* temp = temp_file_maker(target_, &temp_);
        const int why = temp ? 0 : errno;
        ok = buf_.adopt(temp, text);
        if (!ok) error_ = why;
    } else {
        ok = buf_.open(target_, append ? "ab" : "r+b", text);  // "r+b": update in place
        if (!ok) error_ = buf_.error();
    }
    if (!ok) {
        temp_.clear();
        setstate(std::ios::failbit);
    } else {
        clear();
    }
    path_lookups_changed();
}

void x_ofstream::close()
{
    if (!is_open()) {
        return;
    }
    bool ok = good();
    flush();
    ok = good() && ok;
    // A power loss after the rename must find the new content on the disk.
    if (!temp_.empty()) ok = buf_.sync_to_disk() && ok;
    ok = buf_.close() && ok;
    int why = buf_.error();
    if (!temp_.empty()) {
        if (ok && target_mode_ >= 0 && !plat::set_file_mode(temp_, target_mode_)) {
            ok = false;
            why = errno;
        }
        if (ok && !plat::rename_file(temp_, target_)) {
            ok = false;
            why = errno;
        }
        if (!ok) plat::remove_file(temp_);
        // The rename lives in the folder: it is flushed too, or a power loss
        // may bring back the old file.  The new file is in place by now, so
        // a folder that cannot be flushed is only logged.
        if (ok) sync_folder_of(target_);
        // What writes of this file cut off earlier left beside it.
        if (ok) remove_leftovers_of(target_, head_);
        temp_.clear();
    }
    path_lookups_changed();
    if (!ok) {
        error_ = why;
        setstate(std::ios::failbit);
    }
}

namespace {
// The word that leftovers stay where leases are not granted, said once a run.
once_per_run unleased_leftovers_told;
}  // namespace

void remove_leftovers_of(const std::string& target, const std::string& head)
{
    log_leftover_sweep(target, plat::remove_leftover_temp_files(target, "", head));
}

void log_leftover_sweep(const std::string& target, const plat::leftover_sweep& sweep)
{
    for (const std::string& path : sweep.removed)
        log_stream << "Removed " << path << ", which an earlier save of " << target << " left when it was cut off.\n";
    const bool tell_unleased = !sweep.unleased.empty() && unleased_leftovers_told.first_time();
    if (tell_unleased)
        log_stream << "WARNING: the file system of " << sweep.unleased.front()
                   << " grants no leases, so whether another program has such a file open cannot be told: what "
                      "cut-off saves left there stays.  (Said once.)\n";
    if (tell_unleased || !sweep.removed.empty()) log_stream.flush();
}

std::string save_failure_cause(int error)
{
    switch (error) {
    case 0:
        return "";
    case ENAMETOOLONG:
        return "The file's name or path is longer than the file system takes.";
    case ENOSPC:
        return "The disk is full.";
    case EDQUOT:
        return "The disk quota is used up.";
    case EROFS:
        return "The disk is read-only.";
    case EACCES:
    case EPERM:
        return "The file or its folder may not be written.";
    case ENOENT:
    case ENOTDIR:
        return "The folder the file sits in is missing.";
    case EISDIR:
        return "A folder has that name, so no file can be written under it.";
    case ENODEV:
        return "Something that is no file (a pipe, a device or a socket) has that name, so nothing is written over "
               "it.";
    case EMFILE:
    case ENFILE:
        return "Too many files are open.";
    case EIO:
        return "The disk reported a read or write error.";
    default:
        return std::string("The system said: ") + std::strerror(error) + ".";
    }
}

std::string written_what_failed(const x_ofstream& stream)
{
    if (stream.error() == 0) return "Something went wrong while writing it, so the file on disk was left as it was.";
    return "Writing it failed: " + save_failure_cause(stream.error()) + " The file on disk was left as it was.";
}

save_target_kind save_target_at(const std::string& path)
{
    switch (plat::entry_kind_here(path_to_write(path))) {
    case plat::entry_none: return save_at_none;
    case plat::entry_regular_file: return save_at_file;
    case plat::entry_symlink: return save_at_link;
    case plat::entry_folder: return save_at_folder;
    default: return save_at_other;
    }
}

int replacing_write_refusal(const std::string& system_path, int* mode)
{
    if (mode) *mode = -1;
    const plat::entry_kind_t kind = plat::entry_kind_here(system_path);
    if (kind == plat::entry_folder) return EISDIR;
    if (kind == plat::entry_other) return ENODEV;
    // A link is replaced itself: what it leads to (a file of any mode, a
    // folder, nothing) is neither written nor asked about.
    if (kind != plat::entry_regular_file) return 0;
    if (const int kept = plat::file_write_refusal(system_path)) return kept;
    if (mode) *mode = plat::file_mode(system_path);
    return 0;
}

std::string save_target_refusal(const std::string& path)
{
    return save_failure_cause(replacing_write_refusal(path_to_write(path)));
}

std::string saved_name_rule(const std::string& path, const std::string& extension)
{
    if (extension.empty()) return path;
    const size_t slash = path.rfind('/');
    const size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    std::string name = path.substr(name_at);
    std::string lowered = extension;
    for (char& c : lowered) c = lower(c);
    // The kind's own extension, in whatever case, stays as the name has it.
    if (name.size() > extension.size()) {
        std::string tail = name.substr(name.size() - extension.size());
        for (char& c : tail) c = lower(c);
        if (tail == lowered) return path;
    }
    // A name typed up to the dot of its extension ("Plane.") is that name
    // with the extension, never one with two dots before it.
    const size_t last_kept = name.find_last_not_of('.');
    if (last_kept != std::string::npos) name.erase(last_kept + 1);
    // The extension replaced is counted in the characters a user sees, not
    // in bytes: "Jet.中" has an extension of two characters, which stays.
    const std::vector<char> starts = grapheme_starts(name);
    size_t from = name.size(), seen = 0;
    while (from > 0 && seen < 4) {
        --from;
        if (starts[from]) ++seen;
    }
    size_t keep = name.size();
    if (seen == 4 && from > 0 && name[from] == '.' && starts[from + 1]) keep = from;
    return path.substr(0, name_at) + name.substr(0, keep) + lowered;
}

std::string with_saved_extension(const std::string& path, const std::string& extension)
{
    const std::string given = saved_name_rule(path, extension);
    if (given == path || extension.empty()) return given;
    // A file of that name whose extension alone is in another case
    // ("W.WPN" for "W" typed) is the file meant: the save goes there (and
    // is asked about), never to a name-alike made beside it.
    const size_t ext = extension.size();
    const std::string found = find_path_case(given);
    if (found.size() == given.size() && found.compare(0, given.size() - ext, given, 0, given.size() - ext) == 0)
        return found;
    return given;
}

int ouf_open(x_ofstream& stream, const std::string& path, int type, int version, const char* notice)
{
    if (type != header_binary && type != header_text)
        alert_box(0, "Bad ouf_open type!", path.c_str(), "", "", 3, source_name, 1253);
    // A folder or file name the user typed may spell out the root folder's
    // own path: nothing is written there, and the user is told.
    if (!root_folder.empty() && path.size() >= root_folder.size() && path.find(root_folder) != std::string::npos) {
        alert_box(0, "I could not save the file!", path.c_str(),
                  "Its path holds the path of the Skyroot folder itself, so I do not write it.",
                  "Nothing was written. Save it under another name or folder.", 1, source_name, 1260);
        return 0;
    }

    const std::string f = path_to_write(path);

    for (int attempt = 0; attempt < 2; ++attempt) {
        stream.clear();
        if (stream.is_open()) stream.close();
        stream.clear();
        if (type == header_binary) {
            stream.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
            int32_t v = version;
            char header[5] = {'i', static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                              static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
            stream.write_head(std::string(header, 5));
        } else {
            stream.open(path, std::ios::out | std::ios::trunc);
            stream.setf(std::ios::fixed, std::ios::floatfield);
            std::string line = std::to_string(version) + " version";
            if (notice && std::strcmp(notice, no_copyright_string) != 0) line += notice;
            stream.write_head("I\n" + line + "\n");
        }
        if (stream.good()) return 1;
        // A folder or another entry that is no file has the name: a
        // second try would meet it again.
        if (stream.error() == EISDIR || stream.error() == ENODEV) break;
        if (attempt == 0) {
            std::string dir;
            path_dir_part(dir, path);
            make_dir(dir);
        }
    }
    // The alert names the file that was to be written (through a link, the
    // file it leads to) and the cause as the system gave it.
    const std::string& written = stream.target().empty() ? f : stream.target();
    const int why = stream.error();
    const std::string cause = why != 0 ? save_failure_cause(why) : "The file could not be made.";
    const bool name_taken = why == EISDIR || why == ENODEV;
    // The user stays where the save was asked for (a panel editor, a
    // design window).
    alert_box(alert_return_here(), "I could not save the file!", written.c_str(), cause.c_str(),
              name_taken ? "Nothing was written: save it under another name."
                         : "Your changes are not saved; the file on disk was left as it was.",
              1, source_name, 1304);
    return 0;
}

// ---------------------------------------------------------------- listings

int list_directory(const std::string& folder, int file_type, std::vector<std::string>& names,
                   std::vector<int>& kinds)
{
    names.clear();
    kinds.clear();
    if (file_type == ftype_dataref || file_type == ftype_command) {
        if (list_children_hook) list_children_hook(file_type, folder, names);
        kinds.assign(names.size(), file_type);
        for (size_t i = 0; i < names.size(); ++i) {
            if (!names[i].empty() && is_sep(names[i].back())) {
                names[i].pop_back();
                kinds[i] = 1;
            }
        }
        return static_cast<int>(names.size());
    }

    std::string w = path_to_system(folder);
    if (w.size() > 3 && !is_sep(w.back()))
        alert_box(0, "Working path does not appear to be a directory!",
                  "This is not consistent with my labelling practices!",
                  "I need to end all paths with the directory indicator!", folder.c_str(), 3, source_name, 656);

    std::vector<plat::dir_entry> entries;
    if (!plat::list_dir(w, &entries)) return 0;
    // The system gives entries in no particular order; take them in byte
    // order so that the result is the same on every file system.
    std::sort(entries.begin(), entries.end(),
              [](const plat::dir_entry& a, const plat::dir_entry& b) { return a.name < b.name; });
    for (auto& e : entries) {
        names.push_back(e.name);
        kinds.push_back(e.is_dir ? 1 : 0);
        int r = classify_browse_file(folder, e.name, file_type, kinds.back());
        if (r == 0) {
            names.pop_back();
            kinds.pop_back();
        } else if (r == 2) {
            names.clear();
            kinds.clear();
            break;
        }
    }

    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return name_less(names[a], names[b]); });
    std::vector<std::string> sorted_names;
    std::vector<int> sorted_kinds;
    for (size_t i : order) {
        sorted_names.push_back(names[i]);
        sorted_kinds.push_back(kinds[i]);
    }
    names.swap(sorted_names);
    kinds.swap(sorted_kinds);
    return static_cast<int>(names.size());
}

const char* file_type_folder(int file_type)
{
    switch (file_type) {
    case ftype_situation:
        return "Output/situations/";
    case ftype_replay:
        return "Output/replays/";
    case ftype_text:
        return "Output/logbooks/";
    case ftype_flight_plan:
        return "Output/FMS plans/";
    default:
        return "";
    }
}

bool folder_name_is_browsed(const std::string& name)
{
    return name.compare(0, 14, "Global Scenery") != 0 && name.compare(0, 14, "custom scenery") != 0 &&
           !equal_nocase(name, "resources") && !equal_nocase(name, "plugins") && !equal_nocase(name, "liveries") &&
           !equal_nocase(name, "cockpit");
}

int classify_browse_file(const std::string& folder, const std::string& name, int k, int& t)
{
    const std::string f = folder + name;
    std::string a;
    if (k >= 3 && k <= 6) {
        path_dir_part(a, edited_aircraft_path());
        static const char* const places[4] = {"airfoils/", "weapons/", "objects/", "sounds/"};
        a += places[k - 3];
    }

    // 1. Hidden names, "." and "..".
    if (name.empty() || name[0] == '.') return 0;
    // 2. Everything.
    if (k == ftype_any) return 1;
    // 3. A scenery or library package is not browsed.
    if (k >= 2 && k <= 12) {
        if (t == 1 && equal_nocase(name, "earth nav data")) return 2;
        if (t == 0 && !folder.empty() && (equal_nocase(name, "library.txt") || equal_nocase(name, "dont_search_here.txt")))
            return 2;
    }
    // 4. The kind by extension, for folders as well.
    int by_ext = kind_of_extension(name);
    if (by_ext >= 0) t = by_ext;
    if (name.size() > 4 && equal_nocase(name.substr(name.size() - 5), ".inst")) t = 15;

    // 5. Folders.  A type kept in a folder of its own lists the folders on
    // the way to it and inside it (compared without its final "/").
    if (t == 1) {
        if (!folder_name_is_browsed(name)) return 0;
        const std::string own = file_type_folder(k);
        if (!own.empty()) return agrees_nocase(f, own.substr(0, own.size() - 1)) ? 1 : 0;
        switch (k) {
        case 2:
        case 15:
            return 1;
        case 3:
            return begins_nocase(f, "airfoils") || agrees_nocase(f, a) ? 1 : 0;
        case 4:
            return begins_nocase(f, "weapons") || agrees_nocase(f, a) ? 1 : 0;
        case 5:
        case 6:
            return agrees_nocase(f, a) ? 1 : 0;
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
            return 1;
        default:
            return k == 1 ? 1 : 0;
        }
    }

    // 6. Files.
    if (k == 3 || k == 4 || k == 5) {
        if (t != k) return 0;
        if (agrees_nocase(f, a)) return 1;
        if (k == 3) return begins_nocase(f, "airfoils") ? 1 : 0;
        if (k == 4) return begins_nocase(f, "weapons") ? 1 : 0;
        return 0;
    }
    if (k == 6) return t == 6 && agrees_nocase(f, a) ? 1 : 0;
    if (k == 13) {
        std::string panels = resources_folder + "bitmaps/" + "cockpit/-panels-/";
        panels.resize(panels.size() - 3);
        if (begins_nocase(f, panels)) return 0;
        if (f.size() >= 6) {
            std::string mark = f.substr(f.size() - 6, 3);
            if (equal_nocase(mark, "-1.") || equal_nocase(mark, "-2.") || equal_nocase(mark, "-3.") ||
                equal_nocase(mark, "-4."))
                return 0;
        }
        return t == 12 ? 1 : 0;
    }
    if (k == 14) return t == 5 ? 1 : 0;
    if (k == 15) return t == 15 || t == 2 ? 1 : 0;
    return t == k ? 1 : 0;
}

// ---------------------------------------------------------------- system

void find_root_folder(std::string& out, int mode)
{
    app_flags[flag_case_sensitive] = 0;
    std::string path = plat::executable_path();
    if (mode == 1) {
        out = path;
        return;
    }
    size_t slash = path.rfind('/');
    out = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void special_folder(int kind, std::string& out)
{
    if (kind == 0 || kind == 1) {
        find_root_folder(out, kind);
        return;
    }
    out = "C:\\";
    std::string s;
    switch (kind) {
    case 2:
    case 3:
        s = plat::special_folder(0);
        break;
    case 4:
        s = plat::special_folder(2);
        break;
    case 5:
        s = plat::special_folder(1);
        break;
    default:
        break;
    }
    if (!s.empty()) out = s;
    ansi_to_utf8_if_needed(out);
}

bool is_valid_utf8(const char* begin, const char* end) { return plat::utf8_is_valid(begin, end); }

void ansi_to_utf8_if_needed(std::string& path)
{
    if (!path.empty() && !is_valid_utf8(path.data(), path.data() + path.size())) path = cp1252_to_utf8(path);
    size_t from = 0;
    if (path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\')
        from = 3;
    for (size_t i = from; i < path.size(); ++i)
        if (path[i] == '\\' || path[i] == ':') path[i] = '/';
}

int (*changed_file_replace_hook)(const std::string& path) = nullptr;

void own_file_record::remember(const std::string& own) { remember(own, plat::stamp_of(path_to_write(own))); }

void own_file_record::remember(const std::string& own, const plat::file_stamp& taken)
{
    path = own;
    stamp = taken;
}

void own_file_record::forget() { *this = own_file_record(); }

bool own_file_record::is(const std::string& target) const
{
    return !path.empty() && !target.empty() && path_to_write(target) == path_to_write(path);
}

bool own_file_record::folder_moved(const std::string& target, moved_folder* moved) const
{
    if (!is(target)) return false;
    const plat::file_stamp now = plat::stamp_of(path_to_write(target));
    const int at = plat::first_moved_folder(stamp, now);
    if (at < 0) return false;
    if (moved) {
        const plat::folder_step& step = now.folders[static_cast<size_t>(at)];
        // Shown as the user knows the paths: under the root folder relative
        // to it, elsewhere whole; a folder without its final "/".
        const auto shown = [](std::string p) {
            const std::string root = plat::real_path(root_folder);
            if (!root_folder.empty() && p.compare(0, root_folder.size(), root_folder) == 0)
                p = p.substr(root_folder.size());
            else if (!root.empty() && p.compare(0, root.size() + 1, root + "/") == 0)
                p = p.substr(root.size() + 1);
            if (p.size() > 1 && p.back() == '/') p.pop_back();
            return p;
        };
        moved->folder = shown(step.path);
        const std::string real = plat::real_path(step.path);
        moved->leads_to = real.empty() ? std::string() : shown(real + "/");
        moved->is_link = step.through_link;
    }
    return true;
}

bool own_file_record::reads_through_link(const std::string& target) const
{
    if (!stamp.through_link || stamp.led_to.empty() || !is(target)) return false;
    // A link reached through a folder moved is another one, wherever it leads.
    if (folder_moved(target)) return false;
    const std::string name = path_to_write(target);
    return plat::entry_kind_here(name) == plat::entry_symlink && plat::link_target(name) == stamp.led_to;
}

bool own_file_record::link_not_read_through(const std::string& target) const
{
    if (!is(target) || plat::entry_kind_here(path_to_write(target)) != plat::entry_symlink) return false;
    return !reads_through_link(target);
}

bool own_file_record::changed_on_disk(const std::string& target) const
{
    if (!is(target)) return false;
    if (folder_moved(target) || link_not_read_through(target)) return true;
    if (!stamp.exists) return false;
    const plat::file_stamp now = plat::stamp_of(path_to_write(target));
    return now.exists && now != stamp;
}

int own_file_record::ask_user_about_change(const std::string& target, const char* what) const
{
    if (!changed_on_disk(target)) return own_file_write;
    moved_folder moved;
    const bool elsewhere = folder_moved(target, &moved);
    if (elsewhere)
        log_printf(2, "FILE", "The %s's folder %s is now %s %s; its file was read from another folder: %s", what,
                   moved.folder.c_str(), moved.is_link ? "a link to" : "another folder,",
                   moved.leads_to.empty() ? "nothing" : moved.leads_to.c_str(), target.c_str());
    else if (link_not_read_through(target))
        log_printf(2, "FILE", "The %s's file is now a link it was not read through: %s", what, target.c_str());
    else
        log_printf(2, "FILE", "The %s's file changed on the disk since it was read or saved here: %s", what,
                   target.c_str());
    const int answer = changed_file_replace_hook ? changed_file_replace_hook(target) : 1;
    if (answer == 2) {
        log_printf(2, "FILE", "Not saved under that name, the user chooses another: %s", target.c_str());
        return own_file_choose_name;
    }
    // Nothing is written into a folder that is not the one read from on
    // this question's word: only a name chosen in the Save dialog is.
    if (answer == 1 && !elsewhere) return own_file_write;
    log_printf(2, "FILE", "Not saved, %s: %s",
               elsewhere ? "nothing is written into a folder it was not read from" : "the file changed on the disk is kept",
               target.c_str());
    return own_file_keep;
}

bool own_file_record::asked_user_keeps_changed(const std::string& target, const char* what) const
{
    return ask_user_about_change(target, what) != own_file_write;
}
