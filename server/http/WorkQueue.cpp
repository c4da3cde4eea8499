/*
 * Runs posted jobs on a fixed set of threads that share one queue, one mutex and one condition
 * variable. Jobs are called with the mutex released, and running_ covers the time between leaving
 * the queue and finishing, so busy sees no gap.
 */
#include "server/http/WorkQueue.h"

#include <algorithm>

#include <pthread.h>

namespace srv {

WorkQueue::WorkQueue(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) {
        threads_.emplace_back([this] { work(); });
        pthread_setname_np(threads_.back().native_handle(), "http-work");
    }
}

WorkQueue::~WorkQueue() { join(); }

void WorkQueue::post(Job job) {
    {
        std::lock_guard lock(m_);
        jobs_.push_back(std::move(job));
    }
    cv_.notify_one();
}

void WorkQueue::refuseQueued() {
    std::deque<Job> taken;
    {
        std::lock_guard lock(m_);
        taken.swap(jobs_);
    }
    // Called outside the lock, so a job may use the queue itself without a deadlock.
    for (auto& job : taken) job(false);
}

bool WorkQueue::busy() const {
    std::lock_guard lock(m_);
    return running_ > 0 || !jobs_.empty();
}

void WorkQueue::join() {
    {
        std::lock_guard lock(m_);
        ending_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

void WorkQueue::work() {
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        // An empty queue after the wait means ending_ is set; queued jobs are thus run before a
        // thread leaves.
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        job(true);
        job = nullptr;  // what it holds goes before the count says it is done
        lock.lock();
        --running_;
    }
}

} // namespace srv
