// STUB: to be replaced by the key reader.
#include "screen/key_reader.h"

#include "program.h"

namespace q {

uint8_t KeyReader(Program& p) { return ReadKeyDirect(p); }
uint8_t ReadKeyDirect(Program& p) {
  p.con.Flush();
  return p.keys.ReadKey();
}
void ShowDemoCaption(Program&) {}
void TickWait(Program&, int) {}
void Delay(Program&, int) {}

}  // namespace q
