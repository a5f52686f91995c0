// The whole idea as one document for other programs: Markdown or a self-contained HTML page,
// in UTF-8, with the idea, its areas, topics and sections as headings and lists.
#pragma once

#include <string>

#include "platform/files.h"
#include "store/record_ops.h"

namespace q {

enum class ExportFormat { Markdown, Html };

// The document for the idea held in records (records[0] the header). Texts are escaped, so a
// "<" or "*" in a note stays a character; a question or answer is one text, as typed, and the
// lines of the other texts stay lines.
std::string ExportIdea(const IdeaRecords& records, ExportFormat format);

// Reads the idea file at ideaPath and writes its document to outPath (standard output when
// outPath is empty or "-"), without a screen. A file that is short of the records its header
// counts, or that keeps changing while it is read (a program saving it), is an error rather than
// a shortened document. Returns 0, or 1 with a one-line error for the user.
int ExportIdeaFile(FileSystem& fs, const std::string& ideaPath, const std::string& outPath, ExportFormat format,
                   std::string& error);

}  // namespace q
