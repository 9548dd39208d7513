// Threads: the identity of the main thread, critical sections, a counting
// semaphore, a thread-safe queue of one-word messages, a thread starter that
// can give the new thread an OpenGL loader context sharing objects with the
// main context, the pool of worker threads and the hand-over of alerts
// raised on other threads to the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "platform/plat.h"

class exce_class;
struct msg_queue;
class worker_pool;

// A wait without a time limit.
constexpr int wait_infinite = -1;

// ---------------------------------------------------------------- critical sections
// Re-entrant: the thread that holds one may enter it again.
struct UTL_cs {
    alignas(std::recursive_mutex) unsigned char storage[sizeof(std::recursive_mutex)];
};
void UTL_cs_init(UTL_cs* cs);
void UTL_cs_delete(UTL_cs* cs);
void UTL_cs_enter(UTL_cs* cs);
void UTL_cs_leave(UTL_cs* cs);

// Ends the calling thread with the given exit code.  The thread's stack
// unwinds back to its entry (destructors run), which returns the code.
[[noreturn]] void exit_current_thread(int code);

// ---------------------------------------------------------------- semaphore
// A counting semaphore: count > 0 is that many units free, count < 0 is that
// many waiters.  The system semaphore is touched only to block or wake.
constexpr int semaphore_max_pending = 1000;
struct semaphore {
    std::atomic<int32_t> count{0};
    plat::semaphore* os = nullptr;
};
void semaphore_new(semaphore* sem, int initial);
void semaphore_free(semaphore* sem);
void semaphore_signal(semaphore* sem);
// 0 = try only, wait_infinite = block; true when a unit was taken.
bool semaphore_wait(semaphore* sem, int milliseconds);

// ---------------------------------------------------------------- message queue
// Messages are one word each (pointers or small integers) and belong to
// whoever posts them; the queue never frees them.
struct msg_queue {
    UTL_cs lock;
    semaphore sem;  // messages not yet taken
    std::list<void*> items;
};
msg_queue* msg_queue_new();
void msg_queue_free(msg_queue* q);
void msg_queue_post(msg_queue* q, void* message);
// The oldest message, or null when none came in time (a null message and
// "none" look the same).
void* msg_queue_pop(msg_queue* q, int milliseconds);

// ---------------------------------------------------------------- threads
using thread_function = int (*)(void*);

bool is_main_thread();
bool threads_running();
int processor_count();

// The OpenGL side of threads, set by the application at start-up
// (app_install_hooks).  While threaded_avail is null no thread gets an
// OpenGL context; once it is set, every member is set.
struct thread_gl_hooks_t {
    // Nonzero when contexts can share objects across threads.
    int (*threaded_avail)() = nullptr;
    // The main window's context exists.
    bool (*main_context_exists)() = nullptr;
    // Makes the main context current on this thread (true) or releases it
    // (false); false when the window system refused.
    bool (*main_context_current)(bool make_current) = nullptr;
    // Makes and releases the calling thread's loader context.
    int (*make_worker_context)() = nullptr;
    void (*destroy_worker_context)() = nullptr;
    // Records that threads could not get contexts.
    void (*report_failure)() = nullptr;
};
extern thread_gl_hooks_t thread_gl_hooks;

// Starts a thread running function(argument) and returns once it has
// started.  With with_gl the thread first makes a loader context that shares
// objects with the main context.
void spawn_thread(thread_function function, void* argument, plat::thread_handle* handle, uint32_t* thread_id,
                  plat::thread_handle* done_handle, bool with_gl);
// Starts a bare thread; false when the system could not make it.
bool UTL_create_thread(thread_function entry, void* argument, plat::thread_handle* handle, uint32_t* thread_id,
                       plat::thread_handle* done_handle);
// Waits for the thread, returns its exit code (-1 when the wait failed) and
// clears both handles.
int thread_join(plat::thread_handle* handle, plat::thread_handle* done_handle, bool* ok = nullptr);

// ---------------------------------------------------------------- worker pool
class UTL_pool_task {
public:
    virtual ~UTL_pool_task();
    // Runs on worker number worker (1 based); true = the pool deletes the task after it.
    virtual bool run(int worker) = 0;
    virtual const char* name() const = 0;
};

class worker_pool {
public:
    explicit worker_pool(int count);
    ~worker_pool();  // stops the workers: queued tasks are neither run nor deleted
    worker_pool(const worker_pool&) = delete;
    worker_pool& operator=(const worker_pool&) = delete;

    void post(UTL_pool_task* task);
    int worker_count() const { return static_cast<int>(thread_ids.size()); }
    int pending() const { return pending_tasks.load(); }

    std::vector<plat::thread_handle> handles;
    std::vector<plat::thread_handle> done_handles;
    std::vector<uint32_t> thread_ids;
    msg_queue* tasks = nullptr;
    std::atomic<int32_t> pending_tasks{0};
};
// The body of each worker thread; arg points at a worker_args record.
int pool_worker_loop(void* arg);
void worker_pool_stop(worker_pool* pool);

// ---------------------------------------------------------------- program-wide state
struct thread_record_t {
    uint32_t main_thread_id = 0;
    int threads_running = 0;
    msg_queue* nonfatal_alerts = nullptr;  // copies of kind-1 alerts raised on other threads
    msg_queue* fatal_alerts = nullptr;     // copies of kind-2 and kind-3 alerts
    worker_pool* pool = nullptr;
};
extern thread_record_t thread_record;
extern msg_queue* main_run_loop;

// The number of workers for a processor count, the value of "--num_workers"
// (null when the option is absent) and whether threaded OpenGL is available.
int worker_count_for(int processors, const std::string* num_workers, bool threaded_gl);

void init_main_thread();
void start_workers();
void stop_threads();
// Hands an alert raised on another thread (or a load error) to the main
// thread's queues.  Kinds 2 and 3 end the calling thread when it is not the
// main thread.
void forward_alert(const exce_class& alert);
// Main thread, once a frame: shows the alerts other threads queued, the
// fatal ones first (a fatal one ends the program after it is shown).
void drain_thread_alerts();
