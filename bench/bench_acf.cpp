// Speed of the aircraft file, in-process: reading, deriving and writing a
// large aircraft, against a floor that reads the same file, splits its lines,
// parses every number with strtod and formats it again into the text it
// writes through a temporary file.  Prints the median time and the MB/s of
// each and their ratio, the ratio to the same floor flushed to the disk as a save is, and
// the figures without the time the save waited for the disk's flush;
// decides nothing.
//
// Usage: bench_acf [runs [copy]]   (default 21 alternated runs of each; with
// a copy path the generated file is also written there)
//
// The aircraft is generated: a twin with every list filled (bodies, wings,
// engines, propellers, gear, doors, speed brakes, sliders, weapons, lights,
// objects, both panels with a few hundred instruments).  It is written once,
// read back and written again; the two files must be byte-identical.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "panel/pnl_inst.h"
#include "big_twin.h"
#include "platform/plat.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point t0)
{
    return std::chrono::duration<double>(clock_type::now() - t0).count();
}

// Processor time of the process, which a busy machine inflates less than
// the wall clock.
double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The floor: read the file, split its lines and words, parse every word
// that begins like a number with strtod and format it again into the
// output text (printf "%.9g", in the C locale as the program prints), copy
// the other words and the separators, write that text to a temporary file
// and rename it over the output: the least a reader and writer of such a
// text does with every number.  Returns a sum of the numbers, so that
// nothing is optimised away.  With sync, the temporary file is flushed to
// the disk before the rename, as the program's saves do.
double floor_once(const std::string& in_path, const std::string& out_path, bool sync = false)
{
    std::FILE* in = std::fopen(in_path.c_str(), "rb");
    if (!in) return 0;
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    std::fseek(in, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    const size_t got = std::fread(&bytes[0], 1, bytes.size(), in);
    std::fclose(in);
    bytes.resize(got);

    double sum = 0;
    size_t lines = 0;
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 4);
    char number[40];
    const char* p = bytes.c_str();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!eol) eol = end;
        ++lines;
        // Every blank-separated word: a number is parsed and printed again,
        // anything else copied.
        const char* q = p;
        while (q < eol) {
            const char* gap = q;
            while (q < eol && (*q == ' ' || *q == '\t' || *q == '\r')) ++q;
            text.append(gap, static_cast<size_t>(q - gap));
            const char* word = q;
            while (q < eol && *q != ' ' && *q != '\t' && *q != '\r') ++q;
            if (word < q && ((*word >= '0' && *word <= '9') || *word == '-' || *word == '.')) {
                const double v = std::strtod(word, nullptr);
                sum += v;
                const int n = std::snprintf(number, sizeof number, "%.9g", v);
                text.append(number, static_cast<size_t>(n > 0 ? n : 0));
            } else {
                text.append(word, static_cast<size_t>(q - word));
            }
        }
        if (eol < end) text.push_back('\n');
        p = eol + 1;
    }

    const std::string tmp = out_path + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) return 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (sync && !plat::sync_file(out)) ok = false;
    if (std::fclose(out) != 0 || !ok) return 0;
    std::rename(tmp.c_str(), out_path.c_str());
    return sum + static_cast<double>(lines);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

size_t count_alerts(const std::string& log_path)
{
    log_flush();
    log_stream.flush();
    const std::string text = read_all(log_path);
    size_t n = 0;
    for (size_t at = text.find("E/SYS: | "); at != std::string::npos; at = text.find("E/SYS: | ", at + 1)) ++n;
    return n / 5;  // an alert block has five "| " lines
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    // A root folder of our own, test mode (alerts are logged, never shown).
    const std::string root = (std::filesystem::temp_directory_path() /
                              ("frambeck_bench_acf_" + std::to_string(clock_type::now().time_since_epoch().count())))
                                 .string() +
                             "/";
    std::filesystem::create_directories(root + "Aircraft/Bench Twin");
    root_folder = root;
    const std::string log_path = root + "Log.txt";
    log_stream.open(log_path, std::ios::binary | std::ios::trunc);
    cmdline_parse("--fps_test=1");

    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    for (int i = 0; i < acf_num_slots; ++i) {
        acf_slots[static_cast<size_t>(i)].acf_reset_new(i);
        flt_slots[static_cast<size_t>(i)].flt_reset(i);
    }

    const std::string rel = "Aircraft/Bench Twin/Bench Twin.acf";
    const std::string path = root + rel;
    const std::string floor_out = root + "floor_copy.acf";
    acf_struct& acf = acf_slots[0];

    // The generated aircraft, written, read back and written again.
    make_big_twin(acf);
    acf.acf_update_derived();
    acf.acf_path = rel;
    if (!acf_read_write(acf, 1)) {
        std::fprintf(stderr, "the generated aircraft could not be written\n");
        return 1;
    }
    const std::string first = read_all(path);
    if (!acf_read_write(acf, 0) || !acf_read_write(acf, 1)) {
        std::fprintf(stderr, "the generated aircraft could not be read back\n");
        return 1;
    }
    const std::string second = read_all(path);
    size_t property_lines = 0, lines = 0;
    for (size_t at = 0; at < first.size();) {
        size_t eol = first.find('\n', at);
        if (eol == std::string::npos) eol = first.size();
        ++lines;
        if (first.compare(at, 2, "P ") == 0) ++property_lines;
        at = eol + 1;
    }
    const size_t alerts = count_alerts(log_path);
    std::printf("Aircraft file: %.2f MB, %zu lines, %zu property lines, %zu instruments; reopens %s; %zu alerts\n",
                static_cast<double>(first.size()) / 1e6, lines, property_lines, acf.panel_insts.size(),
                first == second ? "byte-identical" : "DIFFERENT", alerts);
    if (argc > 2) std::ofstream(argv[2], std::ios::binary) << first;
    if (first != second) {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        at = first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
        std::fprintf(stderr, "first difference:\n  written: %s\n  reopened: %s\n",
                     first.substr(at, first.find('\n', at) - at).c_str(),
                     second.substr(at, second.find('\n', at) - at).c_str());
        return 1;
    }

    // Alternated runs: the floor, then read + derive + write.  Wall and
    // processor times of each.
    struct series {
        std::vector<double> wall, cpu;
    } floor_s, synced_s, read_s, write_s, total_s, flush_s, unflushed_s;
    double sink = 0;
    for (int i = 0; i < runs + 1; ++i) {
        clock_type::time_point t0 = clock_type::now();
        double c0 = cpu_seconds();
        sink += floor_once(path, floor_out);
        const double fw = seconds_since(t0), fc = cpu_seconds() - c0;
        t0 = clock_type::now();
        c0 = cpu_seconds();
        sink += floor_once(path, floor_out, true);
        const double sw = seconds_since(t0), sc = cpu_seconds() - c0;

        t0 = clock_type::now();
        c0 = cpu_seconds();
        const int read_ok = acf_read_write(acf, 0);
        const double rw = seconds_since(t0), rc = cpu_seconds() - c0;
        t0 = clock_type::now();
        c0 = cpu_seconds();
        const double flushed_before = disk_flush_seconds;
        const int write_ok = acf_read_write(acf, 1);
        const double ww = seconds_since(t0), wc = cpu_seconds() - c0;
        const double flush = disk_flush_seconds - flushed_before;
        if (!read_ok || !write_ok) {
            std::fprintf(stderr, "a timed read or write failed\n");
            return 1;
        }
        if (i == 0) continue;  // the first pass warms caches
        floor_s.wall.push_back(fw), floor_s.cpu.push_back(fc);
        synced_s.wall.push_back(sw), synced_s.cpu.push_back(sc);
        read_s.wall.push_back(rw), read_s.cpu.push_back(rc);
        write_s.wall.push_back(ww), write_s.cpu.push_back(wc);
        total_s.wall.push_back(rw + ww), total_s.cpu.push_back(rc + wc);
        flush_s.wall.push_back(flush), flush_s.cpu.push_back(0);
        unflushed_s.wall.push_back(rw + ww - flush), unflushed_s.cpu.push_back(rc + wc);
    }
    if (read_all(path) != first) {
        std::fprintf(stderr, "the timed writes changed the file\n");
        return 1;
    }

    const double mb = static_cast<double>(first.size()) / 1e6;
    std::printf("Yardstick: the floor, which reads the same file, splits its lines and words, parses every number\n"
                "(strtod), formats it again (printf %%.9g) into the text it writes, and writes that through a\n"
                "temporary file renamed over its output\n");
    std::printf("Medians of %d alternated runs          wall ms     MB/s    cpu ms     MB/s\n", runs);
    auto row = [&](const char* what, const series& s) {
        const double w = median(s.wall), c = median(s.cpu);
        std::printf("  %-34s %8.2f %8.1f  %8.2f %8.1f\n", what, w * 1e3, mb / w, c * 1e3, c > 0 ? mb / c : 0.0);
    };
    row("floor (read, strtod, format, write)", floor_s);
    row("read + derive", read_s);
    row("write", write_s);
    row("read + derive + write", total_s);
    std::printf("  ratio to the floor                 %8.2f           %8.2f\n",
                median(total_s.wall) / median(floor_s.wall), median(total_s.cpu) / median(floor_s.cpu));
    // A save flushes its temporary file to the disk before the rename (so
    // that a power loss cannot leave an empty file); the floor above does
    // not.  The same floor with that flush, for comparison.
    row("floor, flushed to disk (fsync)", synced_s);
    std::printf("  ratio to the flushed floor         %8.2f           %8.2f\n",
                median(total_s.wall) / median(synced_s.wall), median(total_s.cpu) / median(synced_s.cpu));
    // The save still flushes; its wait for the disk is timed inside the
    // save and taken out here, to compare the rest with the floor above.
    std::printf("  of the write, waiting for the disk %8.2f\n", median(flush_s.wall) * 1e3);
    row("the same, less the disk's wait", unflushed_s);
    std::printf("  its ratio to the floor             %8.2f           %8.2f\n",
                median(unflushed_s.wall) / median(floor_s.wall), median(unflushed_s.cpu) / median(floor_s.cpu));
    if (sink == 12345.678) std::printf(" \n");

    log_stream.close();
    std::filesystem::remove_all(root);
    return 0;
}
