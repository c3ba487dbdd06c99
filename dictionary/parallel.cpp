/*
 * Shares numbered items out over threads through one atomic counter, so a thread that finishes
 * early simply takes the next item. The caller works beside its helpers, so the items get done
 * even if no helper starts. The first exception is held until the helpers are joined, then
 * rethrown to the caller.
 */
#include "parallel.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

unsigned UsableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the number is not known.
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto worker = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        } catch (...) {
            next = count;  // the others stop at their next item
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(threads, count);
    try {
        helpers.reserve(wanted);
    } catch (const std::bad_alloc&) {
    }
    // From 1, since the caller is a worker too: 4 threads and 3 items make 2 helpers.
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back(worker);
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    worker();
    // The helpers use this call's locals by reference, so none may outlive it.
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}
