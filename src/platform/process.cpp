#include "platform/process.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace q {

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Only $HOME: the account database would need the C library's shared lookup modules, which a
// program linked whole cannot count on.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && home[0] == '/' ? home : "";
}

std::string ShippedDataPath(const std::string& programPath) {
  size_t slash = programPath.rfind('/');
  std::string dir = slash == std::string::npos ? "." : programPath.substr(0, slash);
  std::string beside = dir + "/quorsel.dat";
  if (IsFile(beside)) return beside;
  std::string relative = dir + "/../" QUORSEL_INSTALL_DATADIR "/quorsel/quorsel.dat";
  if (IsFile(relative)) return relative;
  std::string configured = QUORSEL_INSTALL_FULL_DATADIR "/quorsel/quorsel.dat";
  // With no file anywhere, the path beside the program comes back, so a result does not prove the
  // file exists.
  return IsFile(configured) ? configured : beside;
}

int WriteStandardOutput(std::string_view bytes, std::string& error) {
  // Cleared so that an older error is not reported as the reason.
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
  // Buffered bytes may fail only at the flush.
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return 0;
  error =
      std::string("quorsel: could not write to standard output: ") + (errno ? std::strerror(errno) : "write failed");
  return 1;
}

}  // namespace q
