#pragma once
// Runs code that must return and would otherwise hang the test run: on a worker thread, waited for up
// to `limit`. A run that does not return in time is reported and ends the test process at once.
#include <chrono>
#include <functional>

namespace testing_support {

void run_bounded(const std::function<void()>& work, std::chrono::seconds limit = std::chrono::seconds(20));

}  // namespace testing_support
