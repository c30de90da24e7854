#include "parallel/index_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using veldor::forEachIndex;
using veldor::HelperStarter;

// Counts the calls of every index in [0, count) and the threads that made them.
struct Tally {
  explicit Tally(int count) : calls(static_cast<std::size_t>(count)) {}
  void operator()(std::int32_t i) {
    ++calls[static_cast<std::size_t>(i)];
    const std::lock_guard guard(lock);
    threads.insert(std::this_thread::get_id());
  }
  bool eachOnce() const {
    for (const std::atomic<int>& c : calls)
      if (c != 1) return false;
    return true;
  }
  std::vector<std::atomic<int>> calls;
  std::mutex lock;
  std::set<std::thread::id> threads;
};

TEST(IndexWorkersTest, CallsEveryIndexOnceOnAtMostTheThreadsAsked) {
  struct Case {
    int indices;
    int threads;
  };
  for (const Case c :
       {Case{0, 4}, Case{1, 4}, Case{7, 1}, Case{100, 2}, Case{100, 8}, Case{3, 0}, Case{5, 64}}) {
    Tally tally(c.indices);
    int callerFirstRuns = 0;
    std::thread::id callerFirstThread;
    forEachIndex(0, c.indices - 1, c.threads, std::ref(tally), [&] {
      ++callerFirstRuns;
      callerFirstThread = std::this_thread::get_id();
    });
    EXPECT_TRUE(tally.eachOnce()) << c.indices << " indices on " << c.threads;
    EXPECT_LE(tally.threads.size(), static_cast<std::size_t>(std::max(c.threads, 1)));
    EXPECT_EQ(callerFirstRuns, 1);
    EXPECT_EQ(callerFirstThread, std::this_thread::get_id());
  }
}

// The failing share ends at once, while the others are still busy: the pool must join them
// before the exception reaches the caller, or the process ends in std::terminate.
TEST(IndexWorkersTest, CarriesTheFirstExceptionToTheCallerAfterJoiningEveryThread) {
  const std::thread::id caller = std::this_thread::get_id();
  struct Case {
    const char* where;
    bool inCaller;  // the calling thread's share throws; else a helper's
  };
  for (const Case c : {Case{"caller", true}, Case{"helper", false}}) {
    std::atomic<int> running{0};
    std::atomic<int> started{0};
    const auto work = [&](std::int32_t) {
      ++running;
      ++started;
      const bool here = (std::this_thread::get_id() == caller) == c.inCaller;
      if (here) {
        --running;
        throw std::bad_alloc();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      --running;
    };
    EXPECT_THROW(forEachIndex(0, 999, 4, work), std::bad_alloc) << c.where;
    EXPECT_EQ(running, 0) << c.where << ": a thread still works after the call returned";
    EXPECT_LT(started, 1000) << c.where << ": indices went on after the failure";
  }
}

TEST(IndexWorkersTest, CarriesAnExceptionOfTheCallersFirstTask) {
  Tally tally(50);
  EXPECT_THROW(forEachIndex(0, 49, 3, std::ref(tally), [] { throw std::runtime_error("first"); }),
               std::runtime_error);
}

// Helpers that cannot be started, as when the process may have no more threads or no memory
// for one: the threads already running do their indices, down to the calling thread alone.
TEST(IndexWorkersTest, FallsBackToTheThreadsThatCouldBeStarted) {
  struct Case {
    const char* failure;
    int startable;  // helpers started before the failure
    bool outOfMemory;
  };
  for (const Case c : {Case{"no thread at all", 0, false}, Case{"one helper only", 1, false},
                       Case{"no memory for a helper", 0, true}}) {
    int attempts = 0;
    const HelperStarter starter = [&](std::function<void()> body) {
      if (attempts++ >= c.startable) {
        if (c.outOfMemory) throw std::bad_alloc();
        throw std::system_error(EAGAIN, std::generic_category(), "thread");
      }
      return std::thread(std::move(body));
    };
    Tally tally(200);
    EXPECT_EQ(forEachIndex(starter, 0, 199, 8, std::ref(tally)), c.startable + 1) << c.failure;
    EXPECT_TRUE(tally.eachOnce()) << c.failure;
    EXPECT_LE(tally.threads.size(), static_cast<std::size_t>(c.startable + 1)) << c.failure;
    EXPECT_EQ(attempts, c.startable + 1) << c.failure << ": no attempt after the first failure";
    if (c.startable == 0) {
      EXPECT_EQ(*tally.threads.begin(), std::this_thread::get_id());
    }
  }
}

// The real failure: a process that may not start another thread (RLIMIT_NPROC, which binds
// users other than root) still does all its indices.
TEST(IndexWorkersTest, DoesItsIndicesWhenTheProcessMayStartNoThread) {
#ifndef __linux__
  GTEST_SKIP() << "process limits are tried on Linux";
#else
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit one{1, 1};
    if (setrlimit(RLIMIT_NPROC, &one) != 0) _exit(90);
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(91);
    bool refused = false;
    try {
      std::thread([] {}).join();
    } catch (const std::system_error&) {
      refused = true;
    }
    if (!refused) _exit(92);
    Tally tally(100);
    const std::int32_t used = forEachIndex(0, 99, 8, std::ref(tally));
    _exit(used == 1 && tally.eachOnce() && tally.threads.size() == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal";
  if (WEXITSTATUS(status) == 92) GTEST_SKIP() << "this system lets the process start threads";
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
