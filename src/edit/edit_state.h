// State shared by the editors and the text tools: switches, the shared line buffer, the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "platform/one_based.h"

namespace q {

// A text of up to 22 lines, indexed 1..22.
using TextLines = OneBased<std::string, 22>;

struct EditState {
  // line editor switches
  bool InsertMode = false;
  // Backspace deletes the character before the cursor and closes the gap, instead of blanking it.
  bool backspaceDeletes = false;
  int StartColumn = 1;
  std::string NextLineText;
  bool NoWrap = false;
  bool LineDrawn = false;
  bool QuestionListSwitch = false;
  bool TopicNamesSwitch = false;
  bool NotesSwitch = false;
  bool CompletionOffSwitch = true;
  bool ItemListSwitch = false;
  // A boxed field whose Enter stores what was typed: a stop signal takes it as Enter does.
  bool signalKeepsEntry = false;
  // A boxed field that takes a file or folder name: Tab completes it from the disk.
  bool fileNameEntry = false;
  // the shared buffer of 22 lines of up to 255 characters
  TextLines EditorLines{};
};

}  // namespace q
