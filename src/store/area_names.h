// The areas' wording: main-menu labels, custom names and the nouns and articles derived from them.
#pragma once

#include <string>

#include "store/idea_record.h"

namespace q {

struct Program;

// The mark of an idea file: the header's Names[1..5] hold the default main-menu labels.
bool HasDefaultAreaLabels(const IdeaRecord& header);
// Fills AreaLabel, DefaultAreaLabels, AreaArticleName, AreaNoun and AreaPlural with the defaults.
void InitAreaWording(Program& p);
// Applies the header's custom area names to Names, AreaLabel and the derived wordings.
void ApplyAreaNames(Program& p);
// Only Names[k] and AreaLabel[k] from the custom names (after a save or an area move).
void ApplyCustomNamesToLabels(Program& p);
// The derived wordings of one area from a name: noun/plural (trimmed, first letter upper) and article.
void DeriveAreaWording(Program& p, int k, const std::string& name);

}  // namespace q
