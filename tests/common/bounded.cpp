#include "common/bounded.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace testing_support {

void run_bounded(const std::function<void()>& work, std::chrono::seconds limit) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    if (done.wait_for(limit) == std::future_status::ready) {
        worker.join();
        done.get();
        return;
    }
    // The worker cannot be stopped and still holds the engine's state: no later test could trust it.
    ADD_FAILURE() << "did not return within " << limit.count() << " s";
    std::fprintf(stderr, "run_bounded: the work did not return within %lld s; ending the test process\n",
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace testing_support
