// STUB: to be replaced by record access and saving.
#include "store/idea_store.h"

#include "program.h"

namespace q {

int AreaRecordNumber(const IdeaRecord&, int) { return 2; }
int ReadRecord(File&, int, IdeaRecord&, bool) { return 0; }
int WriteRecord(File&, int, const IdeaRecord&) { return 0; }
void SaveChanges(Program&) {}
int FlushIdeaFile(Program&) { return 0; }
int OpenSecondHandle(Program&, std::unique_ptr<File>&) { return 0; }
void NewHeaderRecord(Program&, IdeaRecord&, const std::string&) {}
void NewAreaRecord(IdeaRecord&) {}
void NewTopicRecord(IdeaRecord&) {}

}  // namespace q
