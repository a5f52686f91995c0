// State of the idea-content screens.
#pragma once

namespace q {

struct ContentState {
  bool firstTopicMenuShown = false;  // placeholder until the content screens need more
};

}  // namespace q
