// The notes and progress pages of a topic, for one topic or paged through the whole area.
#pragma once

namespace q {

struct Program;

// The mode argument of BrowseNotes and BrowseProgress that pages through the whole area.
constexpr int kWholeArea = 100;

// mode: a topic record index (1..10, the TopicBuffer already holds it) or kWholeArea.
// Returns on Escape; Alt-X saves and stops. The caller sets the prompt colours.
void BrowseNotes(Program& p, int mode);
void BrowseProgress(Program& p, int mode);

}  // namespace q
