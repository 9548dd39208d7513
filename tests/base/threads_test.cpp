/*
 * Tests the thread layer from its semaphore and message queue up to the worker pool, spawned
 * threads and the alerts they raise. The fixture makes the test's own thread the main one, which
 * sets up the shared thread_record. Alerts raised on other threads land in its fatal or nonfatal
 * queue, where a test takes them out directly or lets drain_thread_alerts show them. TearDown
 * stops the threads again, because the last test needs a process in which none are running. Where
 * timing matters, tests wait on atomics or joins before they check results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/alert.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "base/threads.h"
#include "support/test_support.h"

namespace {
// Packs a number into a message pointer that is never dereferenced. Zero must not be used, since a
// null message looks the same as a pop that timed out.
void* word(intptr_t n) { return reinterpret_cast<void*>(n); }

// Thread records made for the test and torn down after it, with the log in
// a temporary folder.
class ThreadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Options are global, so those parsed by an earlier test would otherwise carry over.
        cmdline_map.clear();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        // Set for each test because starting workers without a main context clears it.
        OGL_caps.threaded_avail = 1;
        init_main_thread();
    }
    void TearDown() override
    {
        // A test may have stopped the threads itself. The log is closed afterwards, since
        // stop_threads still writes to it.
        if (threads_running()) stop_threads();
        log_stream.close();
        cmdline_map.clear();
    }
    std::string log_text()
    {
        // Lines may still be buffered; without the flush the file could be read too early.
        log_flush();
        return read_file(dir.path() + "Log.txt");
    }
    // Pops without blocking and gives null on an empty queue. The caller owns the record and
    // deletes it.
    exce_class* take(msg_queue* q)
    {
        return static_cast<exce_class*>(msg_queue_pop(q, 0));
    }
    temp_folder dir;
};

int run_and_return_seven(void*) { return 7; }
}  // namespace

TEST(MsgQueue, TimedPopOnEmptyQueueGivesNothing)
{
    msg_queue* q = msg_queue_new();
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(msg_queue_pop(q, 0), nullptr);
    auto t1 = std::chrono::steady_clock::now();
    EXPECT_EQ(msg_queue_pop(q, 10), nullptr);
    auto t2 = std::chrono::steady_clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    // A zero timeout must return at once, while the 10 ms one must really wait; 9 ms leaves room
    // for clock rounding.
    EXPECT_LT(ms(t1 - t0).count(), 5.0);
    EXPECT_GE(ms(t2 - t1).count(), 9.0);
    EXPECT_EQ(q->sem.count.load(), 0);  // the timed-out waiter withdrew
    // Messages come out oldest first.
    msg_queue_post(q, word(1));
    msg_queue_post(q, word(2));
    EXPECT_EQ(msg_queue_pop(q, 0), word(1));
    EXPECT_EQ(msg_queue_pop(q, wait_infinite), word(2));
    EXPECT_EQ(q->sem.count.load(), 0);
    msg_queue_free(q);
}

// Posts racing with short timed pops are never lost: every message is taken
// exactly once and the count ends at zero.
TEST(MsgQueue, PostsRacingWithTimedPopsAreNotLost)
{
    msg_queue* q = msg_queue_new();
    // 4 producers with 2000 messages each make 8000, carrying the distinct values 1 to 8000.
    const int producers = 4, per_producer = 2000, consumers = 4;
    std::atomic<long long> sum{0};
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < consumers; ++c)
        threads.emplace_back([&] {
            // Consumers stop on the shared count, not on a null pop, because null may just mean
            // that 1 ms passed. The short timeout makes waiters withdraw often, right while posts
            // arrive.
            while (taken.load() < producers * per_producer) {
                void* m = msg_queue_pop(q, 1);
                if (m) {
                    sum += reinterpret_cast<intptr_t>(m);
                    ++taken;
                }
            }
        });
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&, p] {
            // Producer 1 posts 2001 to 4000, producer 2 posts 4001 to 6000, and so on: no value is
            // zero and none repeats.
            for (int i = 1; i <= per_producer; ++i) msg_queue_post(q, word(p * per_producer + i));
        });
    for (auto& t : threads) t.join();
    long long n = producers * per_producer;
    EXPECT_EQ(taken.load(), n);
    // The sum must be 8000 * 8001 / 2 = 32004000. It catches one message lost and another taken
    // twice, which the count alone would miss.
    EXPECT_EQ(sum.load(), n * (n + 1) / 2);
    EXPECT_EQ(q->sem.count.load(), 0);
    msg_queue_free(q);
}

TEST(Semaphore, TryOnlyNeverBlocksAndSignalsWakeWaiters)
{
    semaphore s;
    // With a count of 2, two tries succeed. The third fails and must leave the count at 0, not at
    // -1.
    semaphore_new(&s, 2);
    EXPECT_TRUE(semaphore_wait(&s, 0));
    EXPECT_TRUE(semaphore_wait(&s, 0));
    EXPECT_FALSE(semaphore_wait(&s, 0));
    EXPECT_EQ(s.count.load(), 0);
    // A blocked waiter takes the count from 0 to -1. The loop below looks for that, so the signal
    // comes after the waiter is counted.
    std::thread waiter([&] { EXPECT_TRUE(semaphore_wait(&s, wait_infinite)); });
    while (s.count.load() >= 0) std::this_thread::yield();  // the waiter is counted
    semaphore_signal(&s);
    waiter.join();
    EXPECT_EQ(s.count.load(), 0);
    semaphore_free(&s);
}

// Without the option the count is one less than the processors, kept within 1 to 32: 4 gives 3, 1
// gives 1, 64 gives 32. The option replaces that number but keeps the limits, so "40" gives 32,
// and "-3" or "abc" gives 1. Without threaded OpenGL the result is 0 whatever the option says.
TEST(Workers, CountFollowsProcessorsOptionAndThreadedGl)
{
    struct row {
        int processors;
        const char* option;  // null: no "--num_workers"
        bool threaded;
        int workers;
    } rows[] = {
        {4, nullptr, true, 3},  {1, nullptr, true, 1},  {2, nullptr, true, 1},    {64, nullptr, true, 32},
        {4, "8", true, 8},      {4, "0", true, 1},      {4, "40", true, 32},      {4, "-3", true, 1},
        {4, "abc", true, 1},    {4, nullptr, false, 0}, {4, "8", false, 0},
    };
    for (auto& r : rows) {
        std::string v = r.option ? r.option : "";
        EXPECT_EQ(worker_count_for(r.processors, r.option ? &v : nullptr, r.threaded), r.workers)
            << r.processors << " " << (r.option ? r.option : "-") << " " << r.threaded;
    }
}

TEST_F(ThreadsTest, StartAndStopLogAndMakeThePool)
{
    // Parsed before start_workers so that the pool size does not depend on the machine's
    // processors.
    cmdline_parse("--num_workers=3");
    start_workers();
    ASSERT_NE(thread_record.pool, nullptr);
    EXPECT_EQ(thread_record.pool->worker_count(), 3);
    EXPECT_NE(main_run_loop, nullptr);
    stop_threads();
    EXPECT_FALSE(threads_running());
    EXPECT_EQ(thread_record.pool, nullptr);
    std::string log = log_text();
    EXPECT_NE(log.find("CPU count        : " + std::to_string(processor_count()) + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Clean exit from threads.\n"), std::string::npos) << log;
    // Without a main context the workers run without OpenGL, and say so once.
    EXPECT_EQ(OGL_caps.threaded_avail, 0);
}

namespace {
// Counts its runs and destructions in atomics owned by the test, so the results outlive a task the
// pool has deleted. The value run returns tells the pool whether to delete the task. An optional
// gate keeps the worker inside run until the test opens it.
struct counting_task : UTL_pool_task {
    counting_task(std::atomic<int>* runs, std::atomic<int>* deaths, bool del, std::atomic<bool>* gate = nullptr)
        : runs(runs), deaths(deaths), del(del), gate(gate)
    {
    }
    ~counting_task() override { ++*deaths; }
    bool run(int worker) override
    {
        // Set before waiting at the gate, so a test can tell that the worker is already inside
        // run.
        started = true;
        if (gate)
            while (!gate->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        last_worker = worker;
        ++*runs;
        return del;
    }
    const char* name() const override { return "counting"; }
    std::atomic<int>* runs;
    std::atomic<int>* deaths;
    bool del;
    std::atomic<bool>* gate;
    int last_worker = 0;
    std::atomic<bool> started{false};
};
}  // namespace

TEST_F(ThreadsTest, PoolRunsTasksAndDeletesThoseThatAskForIt)
{
    std::atomic<int> runs{0}, deaths{0};
    worker_pool* pool = new worker_pool(3);
    // This task lives on the stack, so run must return false; the pool would otherwise delete
    // memory that was never allocated with new.
    counting_task kept(&runs, &deaths, false);
    for (int i = 0; i < 20; ++i) pool->post(new counting_task(&runs, &deaths, true));
    pool->post(&kept);
    while (pool->pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // 20 heap tasks and the kept one make 21. The exact counts rely on pending staying above zero
    // until the last task has run and, if asked for, been deleted.
    EXPECT_EQ(runs.load(), 21);
    EXPECT_EQ(deaths.load(), 20);  // the one that returned false is still ours
    // Worker numbers start at 1, so a pool of three uses 1 to 3.
    EXPECT_GE(kept.last_worker, 1);
    EXPECT_LE(kept.last_worker, 3);
    delete pool;
}

TEST_F(ThreadsTest, StoppingThePoolSkipsQueuedTasks)
{
    std::atomic<int> runs{0}, deaths{0};
    std::atomic<bool> gate{false};
    // With a single worker, the busy task holds back everything posted after it.
    worker_pool* pool = new worker_pool(1);
    counting_task busy(&runs, &deaths, false, &gate);
    pool->post(&busy);
    while (!busy.started) std::this_thread::yield();  // the worker is inside busy.run
    counting_task queued1(&runs, &deaths, true), queued2(&runs, &deaths, true);
    pool->post(&queued1);
    pool->post(&queued2);
    // Deleting the pool blocks this thread until busy ends, so another thread has to open the
    // gate. The 50 ms give the delete time to begin while both tasks are still queued.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate = true;
    });
    delete pool;  // returns once the worker has ended
    opener.join();
    EXPECT_EQ(runs.load(), 1);    // only the task that was already running
    // The queued tasks are destroyed at the end of this scope, after this check, so a count above
    // 0 here would come from the pool.
    EXPECT_EQ(deaths.load(), 0);  // queued tasks are neither run nor deleted
}

TEST_F(ThreadsTest, ExceptionsLeavingAThreadBecomeFatalAlerts)
{
    struct row {
        int (*body)(void*);
        const char* line1;
        const char* line2;
        int source_line;
    } rows[] = {
        {[](void*) -> int { throw std::runtime_error("disk on fire"); }, "Caught an unhandled C++ exception",
         "disk on fire", 256},
        {[](void*) -> int { throw 42; }, "Caught an unhandled unknown exception", "", 258},
        {[](void*) -> int { throw exce_class("own", "alert", "", "", "loader", 12, 1); }, "own", "alert", 12},
    };
    for (auto& r : rows) {
        plat::thread_handle h = nullptr, done = nullptr;
        uint32_t id = 0;
        spawn_thread(r.body, nullptr, &h, &id, &done, false);
        // The join returns 0 for a thread ended by an exception and sets the handle to null.
        EXPECT_EQ(thread_join(&h, &done), 0);
        EXPECT_EQ(h, nullptr);
        exce_class* e = take(thread_record.fatal_alerts);
        ASSERT_NE(e, nullptr) << r.line1;
        EXPECT_EQ(e->line1, r.line1);
        EXPECT_EQ(e->line2, r.line2);
        EXPECT_EQ(e->kind, 3);  // an alert record that escapes its thread is made fatal
        EXPECT_EQ(e->source_line, r.source_line);
        delete e;
        EXPECT_EQ(take(thread_record.nonfatal_alerts), nullptr);
    }
}

TEST_F(ThreadsTest, AlertsOnOtherThreadsAreQueuedAndFatalOnesEndOnlyThatThread)
{
    // Static because the thread body must convert to a plain function pointer, so the lambda
    // cannot capture a local.
    static std::atomic<int> reached;
    reached = 0;
    // Kind 0 queues nothing and kind 1 queues a nonfatal alert; the thread goes on after both.
    // Kinds 2 and 3 queue a fatal alert and end the thread.
    struct row {
        int kind;
        bool thread_goes_on;
        bool nonfatal_queued, fatal_queued;
    } rows[] = {{0, true, false, false}, {1, true, true, false}, {2, false, false, true}, {3, false, false, true}};
    for (auto& r : rows) {
        reached = 0;
        plat::thread_handle h = nullptr, done = nullptr;
        uint32_t id = 0;
        // The thread reads this copy through a pointer, so it must be joined before the loop body
        // ends.
        int kind = r.kind;
        spawn_thread(
            [](void* k) -> int {
                EXPECT_FALSE(alert_on_main_thread());
                // For kinds 2 and 3 this call does not return: reached stays 0 and the join gives
                // 0 instead of 9.
                alert_box(0, "from a worker", "l2", "l3", "l4", *static_cast<int*>(k), "worker.cpp", 5);
                reached = 1;
                return 9;
            },
            &kind, &h, &id, &done, false);
        int code = thread_join(&h, &done);
        EXPECT_EQ(reached.load(), r.thread_goes_on ? 1 : 0) << r.kind;
        EXPECT_EQ(code, r.thread_goes_on ? 9 : 0) << r.kind;
        exce_class* n = take(thread_record.nonfatal_alerts);
        exce_class* f = take(thread_record.fatal_alerts);
        EXPECT_EQ(n != nullptr, r.nonfatal_queued) << r.kind;
        EXPECT_EQ(f != nullptr, r.fatal_queued) << r.kind;
        for (exce_class* e : {n, f})
            if (e) {
                EXPECT_EQ(e->line1, "from a worker");
                EXPECT_EQ(e->line4, "l4");
                EXPECT_EQ(e->kind, r.kind);
            }
        delete n;
        delete f;
    }
    EXPECT_TRUE(alert_on_main_thread());
}

TEST_F(ThreadsTest, SpawnedThreadReturnsItsExitCode)
{
    plat::thread_handle h = nullptr, done = nullptr;
    uint32_t id = 0;
    spawn_thread(run_and_return_seven, nullptr, &h, &id, &done, false);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, thread_record.main_thread_id);
    EXPECT_EQ(thread_join(&h, &done), 7);
}

// The main thread shows what other threads queued; in test mode the alert
// screen only logs.
TEST_F(ThreadsTest, MainThreadDrainsQueuedAlertsEachFrame)
{
    cmdline_parse("--fps_test");
    // Joined at once, so the alert is in the queue before the main thread drains it.
    std::thread([] { forward_alert(exce_class("Error loading the aircraft package:", "Aircraft/Cub/", "", "", "x", 1, 1)); })
        .join();
    drain_thread_alerts();
    EXPECT_EQ(take(thread_record.nonfatal_alerts), nullptr);
    EXPECT_NE(log_text().find("E/SYS: | Aircraft/Cub/"), std::string::npos);
}

TEST_F(ThreadsTest, QueuedFatalAlertEndsTheProgramWhenShown)
{
    // A forked child has another thread id than the main thread recorded in
    // the parent: the child runs the whole test again instead.
    std::string style = GTEST_FLAG_GET(death_test_style);
    // The flag is global to the test program, so the old style is put back at the end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cmdline_parse("--fps_test");
    forward_alert(exce_class("worker died", "", "", "", "x", 1, 2));  // on the main thread: queued, goes on
    // The exit happens in the child process; this one goes on and reaches TearDown.
    EXPECT_EXIT(drain_thread_alerts(), ::testing::ExitedWithCode(1), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Uses no fixture, since ThreadsTest would record a main thread. Until one is recorded, even a
// fresh thread is told it is the main one.
TEST(ThreadsBeforeStartUp, EveryThreadCountsAsMain)
{
    ASSERT_FALSE(threads_running());
    bool on_main = false;
    std::thread([&] { on_main = alert_on_main_thread(); }).join();
    EXPECT_TRUE(on_main);
}
