#include "platform/process.h"

#include <sys/stat.h>

namespace q {

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ShippedDataPath(const std::string& programPath) {
  size_t slash = programPath.rfind('/');
  std::string dir = slash == std::string::npos ? "." : programPath.substr(0, slash);
  std::string beside = dir + "/quorsel.dat";
  if (IsFile(beside)) return beside;
  std::string relative = dir + "/../" QUORSEL_INSTALL_DATADIR "/quorsel/quorsel.dat";
  if (IsFile(relative)) return relative;
  std::string configured = QUORSEL_INSTALL_FULL_DATADIR "/quorsel/quorsel.dat";
  return IsFile(configured) ? configured : beside;
}

}  // namespace q
