// The log: "Log.txt" in the root folder.  Most code writes to log_stream
// directly; time-stamped lines go through a 64 KB buffer of four chunks
// that is written out when newer text pushes the oldest chunk out, or on
// log_flush.
#pragma once

#include <cstdarg>
#include <fstream>
#include <string>

extern std::ofstream log_stream;
// The path start-up opened the log under ("Log.txt" in the root folder, or
// the one given with --log_path); empty before.
extern std::string log_file_path;

enum { log_debug = 0, log_info = 1, log_warning = 2, log_error = 3 };
constexpr int log_chunk_size = 16384;
constexpr int log_chunk_count = 4;

void log_buffer_init();
bool log_buffer_ready();
void log_printf(int level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void log_line(int level, const char* tag, const char* format, va_list args);
void log_append(const char* begin, const char* end);
void log_flush();
// Drops the chunks and the lock (shut-down and tests).
void log_buffer_free();

std::string& string_printf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Logs "<what> is not available yet." once per name: the one note of a
// service that is not built yet.
void placeholder_note(const char* what);
