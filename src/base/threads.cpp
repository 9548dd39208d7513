/*
 * Builds the program's threading on the platform layer: locks, semaphores, message queues, thread
 * start and join, a worker pool and the alert path to the main thread. spawn_thread runs a
 * function inside thread_entry, which turns escaping exceptions into alerts. Workers take tasks
 * from the pool's queue until they meet a null message. Alerts raised on other threads are queued
 * by forward_alert and shown when the main thread calls drain_thread_alerts. init_main_thread must
 * come first, on the main thread; stop_threads ends the workers before it frees the alert queues.
 */
#include "base/threads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "base/memory.h"
#include "base/sys_services.h"

thread_record_t thread_record;
thread_gl_hooks_t thread_gl_hooks;
msg_queue* main_run_loop = nullptr;

namespace {
// Thrown by exit_current_thread; caught only by thread_entry.  Not derived
// from std::exception, so the handlers for ordinary exceptions let it pass.
struct thread_exit_request {
    int code;
};

stat_var thread_sync_wait("time/thread_sync_wait", 4, 0.0f);
stat_var wait_workers("time/wait_workers", 5, 0.0f);

// Valid only between UTL_cs_init, which constructs the mutex in storage, and UTL_cs_delete, which
// destroys it.
std::recursive_mutex& cs_mutex(UTL_cs* cs) { return *reinterpret_cast<std::recursive_mutex*>(cs->storage); }

// Lives on the starter's stack until the new thread posts the handshake.
struct thread_start_record {
    thread_function function;
    void* argument;
    msg_queue* handshake;
    int with_gl;  // cleared by the thread when its loader context fails
};

// Allocated by the pool's constructor and deleted by the worker itself.
struct worker_args {
    worker_pool* pool;
    int index;
};

// Forwards an alert from inside thread_entry's handlers, where the thread
// is ending anyway and the request to end it must not escape.
void forward_from_entry(const exce_class& e)
{
    try {
        forward_alert(e);
    } catch (const thread_exit_request&) {
    }
}

int thread_entry(void* p)
{
    thread_start_record* rec = static_cast<thread_start_record*>(p);
    bool made_context = false;
    if (rec->with_gl) {
        // Made before the handshake, while the starter has given up the main context and is
        // waiting to take it back.
        if (thread_gl_hooks.make_worker_context && thread_gl_hooks.make_worker_context())
            made_context = true;
        else
            rec->with_gl = 0;
    }
    // Copied first because the record lies on the starter's stack, which may be gone once the
    // handshake is posted.
    thread_function function = rec->function;
    void* argument = rec->argument;
    msg_queue_post(rec->handshake, nullptr);  // rec must not be touched after this
    // Stays 0 when the function ends by an exception other than an exit request.
    int code = 0;
    try {
        code = function(argument);
    } catch (const thread_exit_request& r) {
        code = r.code;
    } catch (exce_class& e) {
        e.make_fatal();
        forward_from_entry(e);
    } catch (const std::bad_alloc&) {
        // Needs its own try: an exit request thrown inside a handler is not caught by the handlers
        // beside it.
        try {
            out_of_memory();
        } catch (const thread_exit_request&) {
        }
    } catch (const std::exception& e) {
        forward_from_entry(exce_class("Caught an unhandled C++ exception", e.what(), "", "", "hl_thread", 256, 3));
    } catch (...) {
        forward_from_entry(exce_class("Caught an unhandled unknown exception", "", "", "", "hl_thread", 258, 3));
    }
    // The handlers above end here too, so the context is destroyed by the thread that made it
    // after a normal return and after a caught exception alike.
    if (made_context) thread_gl_hooks.destroy_worker_context();
    return code;
}

void free_alert_queue(msg_queue*& q)
{
    if (!q) return;
    // The queue never frees its messages; the alert copies left in it are ours.
    UTL_cs_enter(&q->lock);
    for (void* m : q->items) delete static_cast<exce_class*>(m);
    q->items.clear();
    UTL_cs_leave(&q->lock);
    msg_queue_free(q);
    q = nullptr;
}

void show_queued_alert(exce_class* e)
{
    // Takes over the queued alert. It is freed before the box is shown, so nothing is lost if
    // alert_box does not return normally.
    exce_class copy = *e;
    delete e;
    alert_box(window_record.win_enum, copy.line1.c_str(), copy.line2.c_str(), copy.line3.c_str(),
              copy.line4.c_str(), copy.kind, copy.source_file, copy.source_line);
}
}  // namespace

// ---------------------------------------------------------------- critical sections
void UTL_cs_init(UTL_cs* cs) { new (cs->storage) std::recursive_mutex; }
void UTL_cs_delete(UTL_cs* cs) { cs_mutex(cs).~recursive_mutex(); }
void UTL_cs_enter(UTL_cs* cs) { cs_mutex(cs).lock(); }
void UTL_cs_leave(UTL_cs* cs) { cs_mutex(cs).unlock(); }

// Unwinds the stack, so destructors run on the way out. It needs thread_entry below it on the
// stack to catch the request; code becomes the thread's result.
void exit_current_thread(int code) { throw thread_exit_request{code}; }

// ---------------------------------------------------------------- semaphore
void semaphore_new(semaphore* sem, int initial)
{
    // A count above 0 is the number of stored signals; below 0, it is the number of waiters. The
    // system semaphore starts at 0 even when initial is larger, because stored signals are taken
    // from the count alone.
    sem->count.store(initial);
    sem->os = plat::semaphore_create(0, semaphore_max_pending);
}

void semaphore_free(semaphore* sem)
{
    plat::semaphore_destroy(sem->os);
    sem->os = nullptr;
}

void semaphore_signal(semaphore* sem)
{
    int32_t old = sem->count.fetch_add(1);
    // A system call is needed only when someone waits: going from -2 to -1 releases one waiter,
    // while going from 0 to 1 just stores the signal.
    if (old < 0) plat::semaphore_post(sem->os, 1);
}

bool semaphore_wait(semaphore* sem, int milliseconds)
{
    // Polling takes a stored signal or gives up. It never lowers the count below 0, so it is not
    // counted as a waiter. A failed exchange reloads c, and the test is repeated.
    if (milliseconds == 0) {
        int32_t c = sem->count.load();
        while (c > 0)
            if (sem->count.compare_exchange_weak(c, c - 1)) return true;
        return false;
    }
    // From 1 to 0 the caller had a signal and returns at once; from 0 to -1 it has become a waiter
    // and must sleep.
    int32_t now = sem->count.fetch_sub(1) - 1;
    if (now >= 0) return true;
    // A counted waiter now.
    if (milliseconds < 0) {
        plat::semaphore_wait(sem->os, -1);
        return true;
    }
    if (plat::semaphore_wait(sem->os, milliseconds)) return true;
    // Timed out: withdraw, unless a signal has already counted us and its
    // release of the system semaphore is on its way.
    int32_t c = sem->count.load();
    while (c < 0)
        if (sem->count.compare_exchange_weak(c, c + 1)) return false;
    // Example: the count was -1, a signal raised it to 0, and the wait timed out just before the
    // release. The release must be used up here; left behind, it would wake a later waiter without
    // a signal.
    plat::semaphore_wait(sem->os, -1);
    return true;
}

// ---------------------------------------------------------------- message queue
msg_queue* msg_queue_new()
{
    msg_queue* q = new msg_queue;
    UTL_cs_init(&q->lock);
    semaphore_new(&q->sem, 0);
    return q;
}

void msg_queue_free(msg_queue* q)
{
    if (!q) return;
    UTL_cs_delete(&q->lock);
    semaphore_free(&q->sem);
    delete q;
}

void msg_queue_post(msg_queue* q, void* message)
{
    UTL_cs_enter(&q->lock);
    q->items.push_back(message);
    UTL_cs_leave(&q->lock);
    // Signalled after the item is in the queue, so a thread woken by it can find the item, and
    // after the lock is left, so it need not wait for this one.
    semaphore_signal(&q->sem);
}

void* msg_queue_pop(msg_queue* q, int milliseconds)
{
    // A null result can mean a time-out or a posted null; the handshake in spawn_thread uses the
    // latter. When a signal finds the queue empty, an endless wait starts again and a timed one
    // gives up.
    while (semaphore_wait(&q->sem, milliseconds)) {
        UTL_cs_enter(&q->lock);
        if (!q->items.empty()) {
            void* m = q->items.front();
            q->items.pop_front();
            UTL_cs_leave(&q->lock);
            return m;
        }
        UTL_cs_leave(&q->lock);
        if (milliseconds >= 0) break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- threads
bool is_main_thread() { return plat::current_thread_id() == thread_record.main_thread_id; }
bool threads_running() { return thread_record.threads_running != 0; }
int processor_count() { return plat::processor_count(); }

bool UTL_create_thread(thread_function entry, void* argument, plat::thread_handle* handle, uint32_t* thread_id,
                       plat::thread_handle* done_handle)
{
    uint32_t id = 0;
    plat::thread_handle h = plat::thread_start(entry, argument, &id);
    // Both outputs get the same handle, so thread_join joins one and clears both. On failure they
    // are set to null.
    if (handle) *handle = h;
    if (done_handle) *done_handle = h;
    if (thread_id) *thread_id = id;
    return h != nullptr;
}

int thread_join(plat::thread_handle* handle, plat::thread_handle* done_handle, bool* ok)
{
    // done_handle is preferred when it is set. A result of -1 may be a failure or the thread's own
    // code; ok tells them apart. After a failed join the handles are kept.
    plat::thread_handle h = done_handle && *done_handle ? *done_handle : (handle ? *handle : nullptr);
    int code = -1;
    bool joined = plat::thread_join(h, &code);
    if (ok) *ok = joined;
    if (joined) {
        if (handle) *handle = nullptr;
        if (done_handle) *done_handle = nullptr;
    }
    return joined ? code : -1;
}

void spawn_thread(thread_function function, void* argument, plat::thread_handle* handle, uint32_t* thread_id,
                  plat::thread_handle* done_handle, bool with_gl)
{
    const thread_gl_hooks_t& gl = thread_gl_hooks;
    // Without threaded GL the thread starts without a context and nothing is reported; a missing
    // main context is reported.
    if (with_gl && !(gl.threaded_avail && gl.threaded_avail())) with_gl = false;
    if (with_gl && !gl.main_context_exists()) {
        with_gl = false;
        gl.report_failure();
    }
    msg_queue* handshake = msg_queue_new();
    if (with_gl && !gl.main_context_current(false))
        log_stream << "Failed to release GL context from main thread: " << plat::last_error_code() << "\n";

    thread_start_record rec{function, argument, handshake, with_gl ? 1 : 0};
    if (!UTL_create_thread(thread_entry, &rec, handle, thread_id, done_handle)) {
        msg_queue_free(handshake);
        if (with_gl) gl.main_context_current(true);
        std::string err;
        string_printf(err, "err=%f", static_cast<double>(plat::last_error_code()));
        alert_box(0, "\"CreateThread\" OS error", err.c_str(), "", "", 3, "UTL_thread", 109);
        return;
    }
    // Keeps rec alive until thread_entry has copied it. The thread also settles with_gl before it
    // posts, so the value read below is final.
    msg_queue_pop(handshake, wait_infinite);
    msg_queue_free(handshake);
    if (with_gl && !rec.with_gl) gl.report_failure();
    if (with_gl && !gl.main_context_current(true))
        log_stream << "Failed to release GL context frmo main thread: " << plat::last_error_code() << "\n";
}

// ---------------------------------------------------------------- worker pool
UTL_pool_task::~UTL_pool_task() = default;

worker_pool::worker_pool(int count)
{
    tasks = msg_queue_new();
    handles.reserve(count);
    done_handles.reserve(count);
    thread_ids.reserve(count);
    // Workers are numbered from 1, and that number is what run receives. The queue must exist
    // before the first worker starts, because the worker fetches it at once.
    for (int i = 1; i <= count; ++i) {
        plat::thread_handle h = nullptr, done = nullptr;
        uint32_t id = 0;
        spawn_thread(pool_worker_loop, new worker_args{this, i}, &h, &id, &done, true);
        // A null handle from a failed start is stored too, which keeps the three lists parallel.
        handles.push_back(h);
        done_handles.push_back(done);
        thread_ids.push_back(id);
    }
}

worker_pool::~worker_pool() { worker_pool_stop(this); }

void worker_pool::post(UTL_pool_task* task)
{
    // Counted before it is queued; otherwise a quick worker could finish the task and subtract
    // first. A null task must not be posted, since null is the stop marker.
    pending_tasks.fetch_add(1);
    msg_queue_post(tasks, task);
}

int pool_worker_loop(void* arg)
{
    worker_args a = *static_cast<worker_args*>(arg);
    delete static_cast<worker_args*>(arg);
    msg_queue* q = a.pool->tasks;
    for (;;) {
        if (!semaphore_wait(&q->sem, wait_infinite)) return 0;
        UTL_cs_enter(&q->lock);
        if (q->items.empty()) {
            UTL_cs_leave(&q->lock);
            continue;
        }
        void* m = q->items.front();
        q->items.pop_front();
        UTL_cs_leave(&q->lock);
        if (!m) return 0;
        UTL_pool_task* task = static_cast<UTL_pool_task*>(m);
        // A true result hands the task to the pool for deletion; after false the worker does not
        // touch it again. The count falls after run, so a task being run still counts as pending.
        if (task->run(a.index)) delete task;
        a.pool->pending_tasks.fetch_sub(1);
    }
}

void worker_pool_stop(worker_pool* pool)
{
    // The queue pointer marks a running pool, so the destructor may follow an explicit stop.
    if (!pool->tasks) return;
    int n = static_cast<int>(pool->handles.size());
    // The stop markers go in front, so the workers end before any queued task.
    UTL_cs_enter(&pool->tasks->lock);
    // One marker per handle, since a worker takes one and ends. With 4 workers and 10 queued
    // tasks, four nulls stand in front, and tasks not yet taken are not run.
    for (int i = 0; i < n; ++i) pool->tasks->items.push_front(nullptr);
    UTL_cs_leave(&pool->tasks->lock);
    for (int i = 0; i < n; ++i) semaphore_signal(&pool->tasks->sem);
    for (int i = 0; i < n; ++i) {
        if (!pool->handles[i]) continue;
        bool ok = false;
        thread_join(&pool->handles[i], &pool->done_handles[i], &ok);
        if (!ok) log_stream << "Wait on thread for cleanup failed with " << plat::last_error_code() << ".\n";
    }
    // Freed after the joins, because workers use the queue's lock and semaphore until they end.
    msg_queue_free(pool->tasks);
    pool->tasks = nullptr;
}

// ---------------------------------------------------------------- start-up and shut-down
int worker_count_for(int processors, const std::string* num_workers, bool threaded_gl)
{
    long long n = processors;
    // The 1 added here cancels the 1 taken off below, which leaves a processor for the main
    // thread. 8 processors give 7 workers, 64 give 32, and "4" gives 4; "0" or text without a
    // number gives 1. Without threaded GL the answer is 0.
    if (num_workers) n = std::atoll(num_workers->c_str()) + 1;
    if (!threaded_gl) return 0;
    return static_cast<int>(std::clamp(n - 1, 1LL, 32LL));
}

void init_main_thread()
{
    if (cmdline_has("--lock_main_thread")) {
        uint64_t old = plat::thread_affinity_mask();
        plat::set_thread_affinity_first_cpu();
        log_stream << "Thread affinity was " << old << " is now 1.\n";
    }
    thread_record.main_thread_id = plat::current_thread_id();
    if (!thread_record.nonfatal_alerts) thread_record.nonfatal_alerts = msg_queue_new();
    if (!thread_record.fatal_alerts) thread_record.fatal_alerts = msg_queue_new();
    // Set last, after the alert queues exist, because forward_alert relies on it.
    thread_record.threads_running = 1;
}

void start_workers()
{
    int n = processor_count();
    log_stream << "CPU count        : " << n << "\n";
    std::string value;
    bool given = cmdline_has("--num_workers");
    if (given) value = cmdline_get("--num_workers");
    thread_record.pool = new worker_pool(worker_count_for(n, given ? &value : nullptr, thread_gl_hooks.threaded_avail && thread_gl_hooks.threaded_avail()));
    if (!main_run_loop) main_run_loop = msg_queue_new();
}

void stop_threads()
{
    // Workers may still forward alerts while they finish, so they are joined before the alert
    // queues go.
    delete thread_record.pool;
    thread_record.pool = nullptr;
    if (main_run_loop) {
        if (msg_queue_pop(main_run_loop, 0)) {
            std::printf("WARNING: runloop not empty.\n");
            std::fflush(stdout);
        }
        msg_queue_free(main_run_loop);
        main_run_loop = nullptr;
    }
    free_alert_queue(thread_record.nonfatal_alerts);
    free_alert_queue(thread_record.fatal_alerts);
    thread_record.threads_running = 0;
    log_stream << "Clean exit from threads.\n";
}

// ---------------------------------------------------------------- alerts of other threads
bool alert_on_main_thread() { return !threads_running() || is_main_thread(); }

void forward_alert(const exce_class& alert)
{
    // Kinds other than 1, 2 and 3 are dropped.
    if (alert.kind != 1 && alert.kind != 2 && alert.kind != 3) return;
    msg_queue* q = alert.kind == 1 ? thread_record.nonfatal_alerts : thread_record.fatal_alerts;
    if (!thread_record.threads_running || !q) {
        // No thread records (before start-up made them or after shut-down):
        // every thread counts as the main one, so the alert is shown here.
        alert_box(window_record.win_enum, alert.line1.c_str(), alert.line2.c_str(), alert.line3.c_str(),
                  alert.line4.c_str(), alert.kind, alert.source_file, alert.source_line);
        return;
    }
    // The queue gets its own copy, which show_queued_alert deletes.
    msg_queue_post(q, new exce_class(alert));
    // After a kind 2 or 3 alert another thread does not return from here: it unwinds to
    // thread_entry. The main thread returns, and its alert waits for the next drain.
    if (alert.kind != 1 && !is_main_thread()) exit_current_thread(0);
}

void drain_thread_alerts()
{
    // While an alert is up nothing is drained, so boxes do not nest. Fatal alerts go before the
    // others, and a wait time of 0 keeps the main thread from blocking.
    if (!thread_record.threads_running || !is_main_thread() || alert_active) return;
    while (void* m = msg_queue_pop(thread_record.fatal_alerts, 0)) show_queued_alert(static_cast<exce_class*>(m));
    while (void* m = msg_queue_pop(thread_record.nonfatal_alerts, 0))
        show_queued_alert(static_cast<exce_class*>(m));
}
