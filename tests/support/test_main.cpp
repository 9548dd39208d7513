// The main function of every unit test program.  Run plainly it is Google
// Test's.  With FRAMBECK_TEST_EACH_ALONE=1 in the environment it runs each
// test of the program (of its shard, with GTEST_TOTAL_SHARDS and
// GTEST_SHARD_INDEX set) alone, in a process of its own, one after the
// other, so that a test that passes only after another one has run (a font
// loaded, a texture made, a setting left behind) fails.
//
// Each of those processes is forked from this one before it has run
// anything but the making of the static objects and the reading of Google
// Test's flags: no test, no window, no thread of the graphics driver.  That
// is what a new start of the program for that one test would have, without
// paying again for the start of the program and its libraries for each
// test.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
long environment_number(const char* name, long otherwise)
{
    const char* text = std::getenv(name);
    if (!text || !*text) return otherwise;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end ? otherwise : value;
}

// Google Test's name patterns: '*' stands for any run of characters, '?'
// for any one.
bool pattern_matches(const char* pattern, const char* name)
{
    if (!*pattern) return !*name;
    if (*pattern == '*') return pattern_matches(pattern + 1, name) || (*name && pattern_matches(pattern, name + 1));
    return *name && (*pattern == '?' || *pattern == *name) && pattern_matches(pattern + 1, name + 1);
}

// Whether one of the ':'-separated patterns matches name.
bool any_pattern_matches(const std::string& patterns, const std::string& name)
{
    size_t start = 0;
    for (;;) {
        const size_t end = patterns.find(':', start);
        const std::string one = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (pattern_matches(one.c_str(), name.c_str())) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Whether --gtest_filter takes the test "suite.name", as Google Test reads
// it: the patterns before the first '-' (all, when there are none but
// some after it) and none of those after it.
bool filter_takes(const std::string& filter, const std::string& full_name)
{
    const size_t dash = filter.find('-');
    if (dash == std::string::npos) return any_pattern_matches(filter, full_name);
    const std::string positive = filter.substr(0, dash);
    return any_pattern_matches(positive.empty() ? "*" : positive, full_name) &&
           !any_pattern_matches(filter.substr(dash + 1), full_name);
}

bool disabled(const char* name) { return any_pattern_matches("DISABLED_*:*/DISABLED_*", name); }

// The tests Google Test would run in this shard: those the filter takes
// and not disabled (unless disabled tests are asked for), the k-th of them
// in shard k mod n.
std::vector<std::string> tests_of_this_shard()
{
    const long shards = environment_number("GTEST_TOTAL_SHARDS", 1);
    const long index = environment_number("GTEST_SHARD_INDEX", 0);
    const std::string filter = GTEST_FLAG_GET(filter);
    const bool with_disabled = GTEST_FLAG_GET(also_run_disabled_tests);
    std::vector<std::string> names;
    long k = 0;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            const std::string name = std::string(suite.name()) + "." + test.name();
            if (!with_disabled && (disabled(suite.name()) || disabled(test.name()))) continue;
            if (!filter_takes(filter, name)) continue;
            if (shards < 1 || k++ % shards == index) names.push_back(name);
        }
    }
    return names;
}

// The software renderer's driver, loaded once here: every child that opens
// a window would otherwise load and relocate it (and the compiler library it
// links) again, a sixth of what a test alone costs.  Loading runs no driver
// code that keeps state: no context, no thread; the child's own start of the
// graphics finds the library loaded.  Without the driver, nothing happens.
void load_the_graphics_driver()
{
#ifdef FRAMBECK_GL_DRIVER
    dlopen(FRAMBECK_GL_DRIVER, RTLD_NOW | RTLD_LOCAL);
#endif
}

int run_each_alone()
{
    const std::vector<std::string> names = tests_of_this_shard();
    load_the_graphics_driver();
    // A child runs its one test whole, not a shard of it.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    std::vector<std::string> failed;
    for (const std::string& name : names) {
        // The child tells through the pipe how many tests it ran, once they
        // have all ended: a name the filter cannot single out (one with a
        // '-', a ':' or a wildcard in it) runs none or several, and a test
        // that ends the process early tells nothing.
        int told[2];
        if (pipe2(told, O_CLOEXEC) != 0) {
            std::perror("pipe");
            return 1;
        }
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0) {
            close(told[0]);
            GTEST_FLAG_SET(filter, name);
            const int status = RUN_ALL_TESTS();
            const int ran = testing::UnitTest::GetInstance()->test_to_run_count();
            if (write(told[1], &ran, sizeof ran) != static_cast<ssize_t>(sizeof ran)) std::_Exit(1);
            std::exit(status);
        }
        close(told[1]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0) {
            if (errno != EINTR) {
                std::perror("waitpid");
                return 1;
            }
        }
        // Read once the child has ended: what it wrote is in the pipe, and
        // a process it left behind holding the pipe does not stop the read.
        fcntl(told[0], F_SETFL, O_NONBLOCK);
        int ran = 0;
        const bool heard = read(told[0], &ran, sizeof ran) == static_cast<ssize_t>(sizeof ran);
        close(told[0]);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !heard || ran != 1) {
            failed.push_back(name);
            if (WIFSIGNALED(status))
                std::printf("%s ended by signal %d\n", name.c_str(), WTERMSIG(status));
            else if (!heard)
                std::printf("%s ended its process before the tests had ended\n", name.c_str());
            else if (ran != 1)
                std::printf("%s ran %d tests, not itself alone\n", name.c_str(), ran);
        }
    }
    std::printf("%zu tests, each alone in a process of its own: %zu passed, %zu failed\n", names.size(),
                names.size() - failed.size(), failed.size());
    for (const std::string& name : failed) std::printf("failed alone: %s\n", name.c_str());
    return failed.empty() ? 0 : 1;
}
}  // namespace

// With FRAMBECK_TEST_LOCALE naming a locale (de_DE.UTF-8, whose decimal
// point is a comma), the whole program runs under it, C and C++ alike, as
// when a library the program loads sets the user's locale at start: every
// number the program writes or reads in its files and captions must come
// out the same.  False when the locale is missing.
bool force_the_locale()
{
    const char* name = std::getenv("FRAMBECK_TEST_LOCALE");
    if (!name || !*name) return true;
    try {
        std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
        std::fprintf(stderr, "The locale %s is missing (scripts/deps.sh makes it).\n", name);
        return false;
    }
    std::printf("Running under the locale %s.\n", name);
    return true;
}

int main(int argc, char** argv)
{
    if (!force_the_locale()) return 1;
    const char* alone = std::getenv("FRAMBECK_TEST_EACH_ALONE");
    const bool each_alone = alone && *alone && std::string(alone) != "0";
    // Neither the tests' processes nor the runs of the program that a death
    // test starts afresh take the setting over.
    unsetenv("FRAMBECK_TEST_EACH_ALONE");
    testing::InitGoogleTest(&argc, argv);
    return each_alone ? run_each_alone() : RUN_ALL_TESTS();
}
