// A copy of the whole screen for a pop-up or a question to be drawn over and taken off again.
#pragma once

#include <exception>

#include "platform/console.h"

namespace q {

// Whether a snapshot puts its screen back when its scope is left.
enum class SnapshotEnd { Keep, Restore };

// Takes the screen's cells when made; Restore() puts them back, as often as wanted. Made with
// SnapshotEnd::Restore it also puts them back when its scope ends by a return, never while a stop
// unwinds through it: the stop leaves the screen as it found it (what a run that ran out of keys
// shows). A guard must be named: a nameless one would end at once (nodiscard makes that a warning).
class ScreenSnapshot {
 public:
  [[nodiscard]] explicit ScreenSnapshot(Console& con, SnapshotEnd end = SnapshotEnd::Keep)
      : con_(con), cells_(con.AllCells()), end_(end), unwinding_(std::uncaught_exceptions()) {}
  ~ScreenSnapshot() {
    if (end_ == SnapshotEnd::Restore && std::uncaught_exceptions() == unwinding_) Restore();
  }
  ScreenSnapshot(const ScreenSnapshot&) = delete;
  ScreenSnapshot& operator=(const ScreenSnapshot&) = delete;

  void Restore() const { con_.SetAllCells(cells_); }
  const Cells& cells() const { return cells_; }

 private:
  Console& con_;
  Cells cells_;
  SnapshotEnd end_;
  int unwinding_;  // exceptions in flight when made: more at the end means a stop is unwinding
};

}  // namespace q
