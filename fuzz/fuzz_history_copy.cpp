// Random bytes as one of the idea's kept copies: it is listed, read and restored into another
// file. A damaged or hostile copy is refused; whatever its header's sizes say, nothing is ever
// allocated beyond the largest idea.
#include <cstddef>
#include <cstdint>
#include <string>

#include "memory_fs.h"
#include "store/history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  q::test::MemoryFileSystem disk;
  const std::string history = "/home/user/state", idea = "/home/user/idea.dat";
  const std::string folder = q::IdeaHistoryFolder(history, idea);
  disk.MakeDir("/home/user/state", 0700);
  disk.MakeDir(folder, 0700);
  disk.Put(folder + "/000001.qhist", std::string(reinterpret_cast<const char*>(data), size), 0600);
  std::string out, error, message;
  q::HistoryCommand(disk, history, idea, out, error);
  q::RestoreCommand(disk, history, 0, 1, idea, "/home/user/out.dat", message, error);
  return 0;
}
