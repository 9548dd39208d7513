// A run of the program: from its start to its end.  Some things the program
// tells only once in a run (a warning in the log that would say the same on
// every save or every frame); what holds such a "told already" mark, or any
// other state that lasts for the run, keeps it per run, and a new run starts
// with all of it as at the program's start.  The program has one run; a
// test starts a new one so that it meets the program as if just started.
#pragma once

#include <atomic>

// The run under way: 1 from the program's start, one more at each
// start_new_run.
unsigned current_run();
void start_new_run();

// Something told once in a run: the first call of first_time in a run is
// true, every later one false.  Safe to ask from any thread.
class once_per_run {
public:
    bool first_time()
    {
        const unsigned run = current_run();
        return told_in_.exchange(run) != run;
    }

private:
    std::atomic<unsigned> told_in_{0};
};

// A value that lasts for a run: each run starts with the first value.  For
// the main thread's state.
template <class T>
class per_run {
public:
    explicit per_run(T first = T()) : first_(first), value_(first) {}
    T& get()
    {
        const unsigned run = current_run();
        if (run_ != run) {
            value_ = first_;
            run_ = run;
        }
        return value_;
    }

private:
    T first_;
    T value_;
    unsigned run_ = 0;
};
