// The installation data file: help text, menu colours, address list and demo script, each found
// at a fixed distance from the file's end (store/data_layout.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "store/data_layout.h"

namespace q {

struct Program;
struct ProcessInfo;
class FileSystem;

// Where this user's data file lives: $QUORSEL_DATA, else $XDG_DATA_HOME/quorsel/quorsel.dat,
// else $HOME/.local/share/quorsel/quorsel.dat; empty when none of them gives a place.
std::string DataFilePath(const char* quorselData, const char* xdgDataHome, const char* home);

enum class DataCopy {
  Ready,         // path holds a data file
  Unavailable,   // no copy could be made there: the shipped file serves
  NotADataFile,  // something else stands at path and is left alone
};
// Copies the shipped file to path (0600, whole or not at all) when nothing is there yet. The
// program's own copy (ownCopy), when its owner may write it, takes the shipped help text and demo
// and keeps its own colours and addresses; a file the user named is only read. Only the
// program's own copy is set aside as path.damaged when it is not a data file.
DataCopy EnsureDataFile(FileSystem& fs, const std::string& path, const std::string& shipped, bool ownCopy);
// Fills proc.dataFilePath from the environment, making the user's copy from the one shipped
// next to the program when it is missing; proc.dataFileProblem says why a named file was refused.
// When the shipped file serves, proc.dataFileShared is set and nothing is ever written to it.
void PrepareDataFile(FileSystem& fs, ProcessInfo& proc);
// The user's data file has lost its owner's write permission: it is kept as it is.
bool DataFileWriteProtected(Program& p);
// The data file in use is never written: the installation's own, or one the user made read-only.
bool DataFileKeptAsIs(Program& p);

// Reads n bytes that start fromEnd bytes before the data file's end.
int ReadDataPiece(Program& p, int64_t fromEnd, size_t n, std::string& out);
// Puts bytes in place fromEnd bytes before the data file's end; the file is replaced whole,
// so a failure leaves it as it was. A data file kept as it is is refused (io::kAccessDenied).
int WriteDataPiece(Program& p, int64_t fromEnd, const std::string& bytes);
// As WriteDataPiece, with the n bytes found there now handed to change to rewrite in place; a
// result of change other than 0 writes nothing and is returned.
int UpdateDataPiece(Program& p, int64_t fromEnd, size_t n, const std::function<int(std::string&)>& change);

// The three stored menu colours; on any failure the defaults stay, silently.
void ReadMenuColours(Program& p);
// "/dl" copies the address list out into mmm.mmm, "/ul" copies it back in; messages on failure.
// The caller stops the program afterwards.
void TransferAddressBlock(Program& p, const std::string& mode);
// Opens the data file at the start of the demo script for the key reader; false on failure.
bool OpenDemoScript(Program& p);

}  // namespace q
