// Times the reading of damaged panel text: 100,000 nested GROUP lines and
// 100,000 stray KEY_FRAME lines (each a warning), as they stand inside an
// aircraft file, and the size the panel text takes when written again.
// Prints one line of figures per input.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/app_state.h"
#include "base/log.h"
#include "base/xmap.h"
#include "panel/panel_text.h"

namespace {

std::string nested_groups(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) text += "GROUP g\n";
    return text + "PANEL_2D_END\n";
}

std::string stray_key_frames(int n)
{
    std::string text = "gen_needle a\n";
    for (int i = 0; i < n; ++i) text += "KEY_FRAME 1 2 3\n";
    return text + "PANEL_2D_END\n";
}

void run(const char* what, const std::string& text, const std::string& folder)
{
    const std::string path = folder + "panel.txt";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<pnl_inst> records;
    {
        text_reader reader(path);
        read_panel_instruments(reader, "PANEL_2D_END", records);
    }
    const auto t1 = std::chrono::steady_clock::now();
    std::ostringstream out;
    write_panel_instruments(out, records);
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    std::printf("%-22s read %8zu bytes in %8.3f s, %6zu records, written again %10zu bytes\n", what, text.size(),
                seconds, records.size(), out.str().size());
}

}  // namespace

int main()
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("frambeck_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string folder = dir.string() + "/";
    root_folder = folder;
    log_stream.open(folder + "Log.txt");
    run("nested GROUP lines", nested_groups(100000), folder);
    run("stray KEY_FRAME lines", stray_key_frames(100000), folder);
    log_stream.close();
    fs::remove_all(dir);
    return 0;
}
