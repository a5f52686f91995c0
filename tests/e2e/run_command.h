// Running a shell command line from an end-to-end test, without a screen.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <string>

#include "file_bytes.h"

namespace q::e2e {

struct Output {
  int status = -1;
  std::string out, err;
};

// Runs cmd in dir with nothing on its standard input; its exit status, its standard output and
// error apart (left in dir as out.txt and err.txt).
inline Output RunCommand(const std::string& dir, const std::string& cmd) {
  Output o;
  std::string line = "cd '" + dir + "' && " + cmd + " >out.txt 2>err.txt </dev/null";
  int r = std::system(line.c_str());
  o.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  o.out = test::ReadFileBytes(dir + "/out.txt");
  o.err = test::ReadFileBytes(dir + "/err.txt");
  return o;
}

}  // namespace q::e2e
