/*
 * Formats time-stamped log lines and holds them in a list of chunks kept oldest first, so buffered
 * text reaches the stream in the order it was logged. log_printf passes its arguments to log_line,
 * which builds one whole line and hands it to log_append. Before log_buffer_init and after
 * log_buffer_free there are no chunks, and log_append writes directly. Text that other code puts
 * straight into log_stream bypasses the chunks, so it can land ahead of earlier lines still
 * buffered.
 */
#include "base/log.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <set>
#include <string>

#include "base/frame_clock.h"
#include "base/memory.h"
#include "platform/plat_numbers.h"

std::ofstream log_stream;
std::string log_file_path;

namespace {
struct log_chunk {
    char* text = nullptr;
    int fill = 0;
    // Bytes below written are already in the stream, those from written up to fill are not;
    // written never exceeds fill.
    int written = 0;
};
std::list<log_chunk> g_chunks;
// Recursive because log_line holds it while log_append locks it again.
std::recursive_mutex g_log_lock;
const char* const g_levels[4] = {"D/", "I/", "W/", "E/"};

void write_unwritten(log_chunk& c)
{
    if (c.fill > c.written) log_stream.write(c.text + c.written, c.fill - c.written);
    c.written = c.fill;
}
}  // namespace

void log_buffer_init()
{
    std::lock_guard<std::recursive_mutex> l(g_log_lock);
    if (!g_chunks.empty()) return;
    for (int i = 0; i < log_chunk_count; ++i) {
        log_chunk c;
        c.text = static_cast<char*>(malloc_with_reserve(log_chunk_size));
        g_chunks.push_back(c);
    }
}

bool log_buffer_ready()
{
    std::lock_guard<std::recursive_mutex> l(g_log_lock);
    return !g_chunks.empty();
}

// Unwritten text is dropped with the chunks, so log_flush has to come first if it is to be kept.
void log_buffer_free()
{
    std::lock_guard<std::recursive_mutex> l(g_log_lock);
    for (auto& c : g_chunks) std::free(c.text);
    g_chunks.clear();
}

void log_append(const char* begin, const char* end)
{
    std::lock_guard<std::recursive_mutex> l(g_log_lock);
    if (g_chunks.empty()) {
        // Crash-report mode makes no chunks: the text goes straight to the stream.
        log_stream.write(begin, end - begin);
        log_stream.flush();
        return;
    }
    bool recycled = false;
    // Full chunks have no room and take 0 bytes, so new text continues right behind the newest.
    for (auto& c : g_chunks) {
        if (begin >= end) break;
        int room = log_chunk_size - c.fill;
        int take = static_cast<int>(std::min<ptrdiff_t>(room, end - begin));
        std::memcpy(c.text + c.fill, begin, take);
        c.fill += take;
        begin += take;
    }
    // All chunks are full here. With 100 bytes left, the oldest chunk's unwritten part goes to the
    // stream, and the chunk moves to the back holding those 100.
    while (begin < end) {
        log_chunk c = g_chunks.front();
        g_chunks.pop_front();
        write_unwritten(c);
        c.fill = c.written = 0;
        int take = static_cast<int>(std::min<ptrdiff_t>(log_chunk_size, end - begin));
        std::memcpy(c.text, begin, take);
        c.fill = take;
        begin += take;
        g_chunks.push_back(c);
        recycled = true;
    }
    if (recycled) log_stream.flush();
}

void log_flush()
{
    std::lock_guard<std::recursive_mutex> l(g_log_lock);
    // The chunks keep their text; only written moves up, so nothing is written twice.
    for (auto& c : g_chunks) write_unwritten(c);
    log_stream.flush();
}

void log_line(int level, const char* tag, const char* format, va_list args)
{
    std::lock_guard<std::recursive_mutex> l(g_log_lock);
    float t = frame_clock.seconds_since_start;
    // 3725.5 seconds gives h 1, m 62 - 60 = 2 and s 5.5, stamped "1:02:05.500".
    int h = static_cast<int>(t / 3600.0f);
    int m = static_cast<int>(t / 60.0f) - 60 * h;
    float s = t - 3600.0f * h - 60.0f * m;
    if (level < 0 || level > 3) level = 1;
    char stamp[64];
    plat::snprintf_c(stamp, sizeof stamp, "%d:%02d:%06.3f %s", h, m, static_cast<double>(s), g_levels[level]);
    // The line is written whole, however long (the list of every file a
    // command left, a long path), and ends in one line end of its own.
    std::string line = std::string(stamp) + (tag ? tag : "") + ": ";
    const size_t head = line.size();
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy.
    va_copy(copy, args);
    const int k = plat::vsnprintf_c(nullptr, 0, format, copy);
    va_end(copy);
    if (k > 0) {
        // One extra byte for the terminating null, trimmed off again below.
        line.resize(head + static_cast<size_t>(k) + 1);
        plat::vsnprintf_c(&line[head], static_cast<size_t>(k) + 1, format, args);
        line.resize(head + static_cast<size_t>(k));
    }
    if (line.back() != '\n') line += '\n';
    log_append(line.data(), line.data() + line.size());
}

void log_printf(int level, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    log_line(level, tag, format, args);
    va_end(args);
}

std::string& string_printf(std::string& out, const char* format, ...)
{
    va_list args, copy;
    va_start(args, format);
    va_copy(copy, args);
    int n = plat::vsnprintf_c(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) n = 0;
    // This overwrites out before the second pass reads the arguments, so none may point into out.
    out.assign(static_cast<size_t>(n) + 1, '\0');
    plat::vsnprintf_c(&out[0], out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    va_end(args);
    return out;
}

void placeholder_note(const char* what)
{
    static std::mutex m;
    static std::set<std::string> said;
    std::lock_guard<std::mutex> l(m);
    if (said.insert(what).second) log_printf(2, "APP", "%s is not available yet.", what);
}
