// A small idea file for the text-tool tests: records written as bytes, opened as an idea is.
#pragma once

#include <string>
#include <vector>

#include "harness.h"
#include "store/idea_record.h"
#include "store/idea_store.h"

namespace q::test {

inline IdeaRecord HeaderWithMainParagraph(TestProgram& t) {
  IdeaRecord h;
  NewHeaderRecord(t.p, h, "The Idea");
  h.States[0] = 5;
  return h;
}

// Writes the records as "idea.dat", opens it as the program's idea file and loads the header.
inline void OpenIdeaFile(TestProgram& t, const std::vector<IdeaRecord>& records) { t.OpenIdeaFile(records); }

// The string field of the file's record 1 at the given offset (length byte, then the text).
inline std::string FileText(const TestProgram& t, size_t offset) {
  std::string bytes = t.FileBytes("idea.dat");
  if (bytes.size() <= offset) return "<short file>";
  return bytes.substr(offset + 1, static_cast<unsigned char>(bytes[offset]));
}

}  // namespace q::test
