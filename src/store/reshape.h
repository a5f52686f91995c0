// Reshaping the idea: the new record lists that adding, deleting and moving topics and moving
// areas give, and putting such a list in the idea file's place whole or not at all.
//
//   LoadIdea(p, records)      saves what is dirty, then reads the whole idea file.
//   AddTopicRecords, DeleteTopicRecords, MoveTopicRecords, ReorderAreaRecords
//                             pure changes of a record list (records[0] is the header as stored).
//   ReplaceIdea(p, records)   puts the list in the idea file's place (ReplaceFile: through a link,
//                             in place for a file with other names) and carries on with the new
//                             file open; on failure the old file stays as it was and open.
#pragma once

#include <string>

#include "platform/one_based.h"
#include "store/record_ops.h"

namespace q {

struct Program;

// Saves the dirty buffers, then reads every record of the idea file; returns the I/O result.
int LoadIdea(Program& p, IdeaRecords& out);

// Appends an empty topic named name to area k's list: its record goes behind the area's last
// topic, every later record one place on (a stale record left behind by a delete is used up);
// the header counts it and the area is open again.
void AddTopicRecords(IdeaRecords& records, int k, const std::string& name);
// Deletes the topic at menu position pos of area k: its record is taken out, the later records move
// back one place (the file keeps its length), and the area is complete when all the rest are.
void DeleteTopicRecords(IdeaRecords& records, int k, int pos);
// Moves the topic at menu position pos of area from to the end of area to, its record with it.
void MoveTopicRecords(IdeaRecords& records, int from, int pos, int to);
// The idea with its areas in a new order: order[p] (p = 1..6) is the area to stand at position p.
// An area that changes place and has no name of its own keeps its label as its name.
IdeaRecords ReorderAreaRecords(const IdeaRecords& records, const OneBased<int, kAreaCount>& order);

// Puts records in the idea file's place (the header with the default labels, as saving writes it)
// and opens the new file as the idea file; the header in memory is not touched. Returns the I/O
// result; on failure the old file is untouched and open. Stops the program when the file may
// hold neither idea whole.
int ReplaceIdea(Program& p, IdeaRecords records);

}  // namespace q
