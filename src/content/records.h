// Shorthands for the records and names the content screens work on.
#pragma once

#include <cstdint>
#include <string>

#include "program.h"

namespace q {

inline IdeaRecord& Header(Program& p) { return p.store.HeaderBuffer; }
inline IdeaRecord& Area(Program& p) { return p.store.AreaBuffer; }
inline IdeaRecord& Topic(Program& p) { return p.store.TopicBuffer; }
// The state of the topic in the topic buffer, as its area record holds it.
inline uint8_t& TopicStateOf(Program& p) { return Area(p).States[p.store.CurrentTopic]; }
inline std::string IdeaName(Program& p) { return Header(p).Names[0].str(); }
inline std::string AreaName(Program& p) { return Header(p).Names[p.g.CurrentArea].str(); }
inline std::string TopicName(Program& p) { return Area(p).Names[p.store.CurrentTopic].str(); }
inline std::string ArticleName(Program& p) { return p.store.AreaArticleName[p.g.CurrentArea]; }

}  // namespace q
