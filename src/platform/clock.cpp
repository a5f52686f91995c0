#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <random>
#include <thread>

namespace q {

namespace {

class SystemClock final : public Clock {
 public:
  int64_t NowMs() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  int Seconds() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_sec;
  }
  int64_t EpochSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
  void SleepMs(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

class Mt19937Random final : public Random {
 public:
  void Seed(uint64_t seed) override { gen_.seed(seed); }
  int Below(int n) override {
    // The distribution needs a range whose low end does not exceed its high end, so n = 0 must not
    // reach it.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(gen_);
  }

 private:
  // Until Seed is called, every run draws the same sequence.
  std::mt19937_64 gen_{1};
};

}  // namespace

std::unique_ptr<Clock> MakeSystemClock() { return std::make_unique<SystemClock>(); }
std::unique_ptr<Random> MakeRandom() { return std::make_unique<Mt19937Random>(); }

}  // namespace q
