// Questions and answers of a topic: their first entry, their lists and their re-editing.
#pragma once

#include <cstdint>
#include <string>

#include "edit/page_editor.h"
#include "platform/colours.h"
#include "store/idea_record.h"

namespace q {

struct Program;

// Number of questions: slots are packed from 1, the first empty question text ends the list.
int QuestionCount(const IdeaRecord& topic);
// Number of answers, counted the same way.
int AnswerCount(const IdeaRecord& topic);

// Edits one long text (maximum 80, 160 or 240) as 1..3 editor lines of 80 from the cursor's row,
// in the given colours. On return text holds the lines, each non-empty one padded to 80, joined.
PageResult EditLongField(Program& p, int maximum, std::string& text, uint8_t textColour = kBlack,
                         uint8_t background = kLightGray);

// The first entry of questions (topic state QuestionsPending) and of answers (AnswersPending).
void QuestionStage(Program& p);
void AnswerStage(Program& p);

// Topic-menu lists of the questions and answers of p.store.TopicBuffer; F2 / Alt-E re-edits.
void ShowQuestions(Program& p);
void ShowAnswers(Program& p);
void EditQuestions(Program& p);
void ReEditAnswers(Program& p);

}  // namespace q
