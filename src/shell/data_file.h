// The installation data file: help text, menu colours, address list and demo script, each found
// at a fixed distance from the file's end.
#pragma once

#include <cstdint>
#include <string>

namespace q {

struct Program;
struct ProcessInfo;

namespace data {
constexpr int64_t kAppendixSize = 67674;
constexpr int64_t kHelpSize = 34531;
constexpr int64_t kColoursFromEnd = 33135;
constexpr int64_t kAddressFromEnd = 33132;
constexpr int64_t kAddressSize = 32404;
constexpr int64_t kDemoFromEnd = 697;
constexpr const char* kTransferFile = "mmm.mmm";
}  // namespace data

// Where this user's data file lives: $QUORSEL_DATA, else $XDG_DATA_HOME/quorsel/quorsel.dat,
// else $HOME/.local/share/quorsel/quorsel.dat; empty when none of them gives a place.
std::string DataFilePath(const char* quorselData, const char* xdgDataHome, const char* home);
// Copies the shipped file to path when path does not exist yet (whole or not at all); an
// existing copy takes the shipped help text and demo and keeps its own colours and addresses.
// True when path exists afterwards.
bool EnsureDataFile(const std::string& path, const std::string& shipped);
// Fills proc.dataFilePath from the environment, making the user's copy from the one shipped
// next to the program when it is missing.
void PrepareDataFile(ProcessInfo& proc);

// The three stored menu colours; on any failure the defaults stay, silently.
void ReadMenuColours(Program& p);
// "/dl" copies the address list out into mmm.mmm, "/ul" copies it back in; messages on failure.
// The caller stops the program afterwards.
void TransferAddressBlock(Program& p, const std::string& mode);
// Opens the data file at the start of the demo script for the key reader; false on failure.
bool OpenDemoScript(Program& p);

}  // namespace q
