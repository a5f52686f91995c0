// A tiny program on the real terminal for the end-to-end tests: draws a few glyphs and colours
// and shows every decoded key byte, and a mouse event's kind and cell. 'Q' ends it. With
// --no-mouse it runs as with the setting "mouse = off".
#include <cstdio>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/terminal.h"

namespace {

struct Stopped {};

void Show(q::Console& con, int count, const std::string& last) {
  con.SetTextAttr(0x07);
  con.GotoXY(1, 6);
  con.ClrEol();
  con.Write("count=" + std::to_string(count) + " last=" + last);
}

}  // namespace

int main(int argc, char** argv) {
  const bool mouse = !(argc > 1 && std::string(argv[1]) == "--no-mouse");
  std::string error;
  std::unique_ptr<q::Terminal> term = q::Terminal::Open(error, mouse);
  if (!term) {
    std::fprintf(stderr, "key_probe: %s\n", error.c_str());
    return 1;
  }
  term->SetStopHandler([] { throw Stopped{}; });
  q::Console con(term.get(), term->Mono());
  con.SetTextAttr(0x1F);
  con.ClrScr();
  con.SetTextAttr(0x07);
  con.Window(1, 2, 80, 25);
  con.ClrScr();
  con.FullWindow();
  con.SetTextAttr(0x1F);
  con.WriteAt(1, 1, "Key probe");
  con.SetTextAttr(0x07);
  con.WriteAt(1, 2, std::string("mono=") + (term->Mono() ? "1" : "0"));
  con.WriteAt(1, 3, "\xC9\xCD\xBB \xFB \x10 \x82");  // box corner, double line, check, arrow, e-acute
  con.Put(1, 4, {'A', 0x1E});                       // yellow on blue
  con.Put(3, 4, {'B', 0x8C});                       // blinking light red
  con.Put(5, 4, {'C', 0x4A});                       // light green on red
  con.Put(7, 4, {'D', 0x70});                       // black on light grey
  con.Put(80, 25, {'Z', 0x07});                     // the last cell must not scroll
  Show(con, 0, "-");
  int count = 0;
  try {
    for (;;) {
      con.Flush();
      uint8_t b = term->ReadKey();
      std::string last = std::to_string(b);
      if (b == 0) last += " " + std::to_string(term->ReadKey());
      const q::MouseEvent m = term->LastMouse();
      if (m.kind != q::MouseEvent::Kind::None) {
        const char* kind = m.kind == q::MouseEvent::Kind::Click ? "click" : m.kind == q::MouseEvent::Kind::WheelUp ? "up" : "down";
        last += std::string(" ") + kind + " " + std::to_string(m.col) + "," + std::to_string(m.row);
      }
      if (b == 'Q') break;
      Show(con, ++count, last);
    }
  } catch (const Stopped&) {
    term->Restore();
    term->WriteAfterRestore("probe stopped\r\n");
    return 0;
  }
  term->Restore();
  term->WriteAfterRestore("probe done \xFB\r\n");
  return 0;
}
