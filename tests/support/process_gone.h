// Whether a process has ended, for the tests of what the program starts and ends.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace q::test {

// True when, within a second (a killed process takes a moment to die), no process has the
// number, or only its corpse is left for another parent to reap.
inline bool ProcessGone(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    if (kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t name = stat.rfind(')');
    if (name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'Z') return true;
    usleep(10000);
  }
  return false;
}

}  // namespace q::test
