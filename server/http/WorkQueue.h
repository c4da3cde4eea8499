#pragma once
// The HTTP layer's worker pool: a queue of jobs run in order by a fixed set of threads. A job is
// told whether it runs: a stopping server takes back the jobs that have not started and refuses
// them on its own thread, even while every worker is still busy.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace srv {

class WorkQueue {
public:
    using Job = std::function<void(bool run)>;
    explicit WorkQueue(int threads);
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void post(Job job);
    // Every job not yet started, called with false on this thread.
    void refuseQueued();
    // Whether any job is queued or running.
    bool busy() const;
    // Runs what is queued, then ends the threads; safe to call twice.
    void join();

private:
    void work();
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    int running_ = 0;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

} // namespace srv
