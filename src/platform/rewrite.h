// Rewriting a file whole without losing it or what the user sees as it, and putting right a
// rewrite that was cut off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/files.h"

namespace q {

// Puts a new file at path whole or not at all, keeping what the user sees as the file: through a
// link the file it names is rewritten in its own folder (a dangling or looping link is an error),
// and an existing file keeps its permissions, owner and group. writer writes the bytes from the
// start of the file it is given; the file ends where it stops.
// Usually writer fills a file beside the old one, which is synced, renamed over it and the folder
// synced; on any failure that file is removed and the old one is untouched. A file with other
// names (hard links), or whose owner or group a new file could not be given, is rewritten in
// place: a copy of the old bytes is kept beside it (named as the temporary file, with ".old-"
// for ".tmp-") while writer writes over it; on a failure the old bytes are put back, and when
// even that fails the result is kHalfWritten and the kept copy stays for RecoverRewrites.
// A new file gets newMode less the umask.
int ReplaceFile(FileSystem& fs, const std::string& path, const std::function<int(File&)>& writer,
                uint32_t newMode = 0666);
int ReplaceFileBytes(FileSystem& fs, const std::string& path, const std::string& bytes,
                     uint32_t newMode = 0666);
// Whether an output the user named may be replaced so: kOk for a plain file whose owner may write
// it (the owner's bit only), or for none yet; a failing look its error; kNotRegular for a link, a device, a pipe or a folder, kAccessDenied for a
// read-only file (a rename over them would carry them away without a word).
int CheckReplaceable(FileSystem& fs, const std::string& path);
// CheckReplaceable for an output named on the command line: "" when it may be replaced, else
// what to say after its name (": read-only, left as it is").
std::string OutputProblem(FileSystem& fs, const std::string& path);
// Whether the two names lead to one file that is there.
bool NamesOneFile(FileSystem& fs, const std::string& a, const std::string& b);
// Whether a new file can be put beside path, tried with a private file made there and removed:
// kOk, or why not (the folder missing, not a folder, read-only).
int CheckFolderWritable(FileSystem& fs, const std::string& path);

// Before a file's first use in a run, with its lock held: a copy kept beside it means a rewrite
// in place was cut off, so the copy is written back over the file (restored is set) and removed;
// temporary files of rewrites of it that never finished are removed. Copies made under another
// name of the file in the same folder (a hard link) count too. Returns the first failure to
// restore; the temporary files are removed as far as they can be.
int RecoverRewrites(FileSystem& fs, const std::string& path, bool& restored);

}  // namespace q
