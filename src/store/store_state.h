// State of the idea store: the three record buffers, their dirty flags, the open file, area wording.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/one_based.h"
#include "store/idea_record.h"

namespace q {

struct StoreState {
  IdeaRecord HeaderBuffer{};
  IdeaRecord AreaBuffer{};
  IdeaRecord TopicBuffer{};
  bool HeaderDirty = false;
  bool AreaDirty = false;
  bool TopicDirty = false;
  int AreaRecordNo = 2;  // record number of AreaBuffer (1-based)
  int CurrentTopic = 0;  // record index within the area of TopicBuffer
  std::unique_ptr<File> ideaFile;
  std::string DataFileName;   // absolute, so a change of the current folder never loses the file
  std::string dataFileShown;  // the name as the user gave it, for the title screen
  int lastIoResult = 0;
  // Bumped whenever the idea's records on disk change (a save, a reshaping, a topic list fixed),
  // so that what was made from the idea (a kept report) can tell it is out of date.
  uint64_t changeCount = 0;
  bool ideaFileChangeTold = false;  // the open file no longer under its name: said once
  bool historyFailed = false;       // the last copy of the idea could not be kept
  bool historyFailTold = false;     // "History not kept": said once a run
  // Area wording. AreaLabel has 24 entries (main-menu block texts).
  OneBased<std::string, 24> AreaLabel{};
  OneBased<std::string, 24> DefaultAreaLabels{};
  OneBased<std::string, kAreaCount> AreaArticleName{};
  OneBased<std::string, kAreaCount> AreaNoun{};
  OneBased<std::string, kAreaCount> AreaPlural{};
};

}  // namespace q
