// State of the idea-content screens.
#pragma once

#include <string>
#include <vector>

namespace q {

struct ContentState {
  // Set by RunTopic before the first topic menu of a topic is shown, cleared after it; never set
  // when the menu was opened by a jump. ShowReminder pops the reminder up only while it is set.
  bool topicMenuFirstDisplay = false;
  // The area menu's item table (item i is areaMenuItems[i-1], 26 characters each: the topics in
  // display order, then Notes, Progress, Exit) and its length (topic count + 3). The topic
  // change operations update both in place.
  std::vector<std::string> areaMenuItems;
  int MenuItemCount = 0;
};

}  // namespace q
