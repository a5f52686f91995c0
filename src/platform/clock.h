// Time and chance, injectable so that tests run on a fake clock.
#pragma once

#include <cstdint>
#include <memory>

namespace q {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a monotonic scale.
  virtual int64_t NowMs() = 0;
  // The seconds value (0..59) of the wall clock.
  virtual int Seconds() = 0;
  // Seconds since 1970 on the wall clock, for what is dated (the idea's kept copies).
  virtual int64_t EpochSeconds() = 0;
  virtual void SleepMs(int ms) = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  virtual void Seed(uint64_t seed) = 0;
  // Uniform in 0..n-1; 0 when n <= 0.
  virtual int Below(int n) = 0;
};

std::unique_ptr<Clock> MakeSystemClock();
std::unique_ptr<Random> MakeRandom();

}  // namespace q
