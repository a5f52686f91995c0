// "Set Colors": the area, topic and other menu colours, kept in the installation data.
#include "lists/menu_colours.h"

#include <cstdint>
#include <string>
#include <vector>

#include "lists/install_data.h"
#include "program.h"
#include "screen/screen_kit.h"

namespace q {

namespace {


const std::vector<std::string> kColourItems = {" Red     ", " Brown   ", " Blue    ", " Green   ",
                                               " Magenta ", " Black   ", " Finished"};
constexpr uint8_t kColourValues[] = {kRed, kBrown, kBlue, kGreen, kMagenta, kBlack};

struct Step {
  const char* title;
  uint8_t Palette::*colour;
};
constexpr Step kSteps[] = {
    {"Set Area Menu Color", &Palette::AreaMenuColor},
    {"Set Topic Menu Color", &Palette::TopicMenuColor},
    {"Set Other Menu Color", &Palette::OtherMenuColor},
};

}  // namespace

void SetColours(Program& p) {
  if (p.con.Mono()) {
    MessageBox(p, "Not Available in Monochrome");
    return;
  }
  bool stop = false;
  for (const Step& step : kSteps) {
    p.con.FullWindow();
    FillRows(p.con, 1, 12, kWhiteOnBlack);
    PutText(p.con, 30, 3, step.title, kWhiteOnBlack);
    int choice = 0;
    // Framed and blue: Alt-X comes back as a choice, so the colours are saved before the stop.
    BarMenu(p, {.column = 30, .row = 5, .modes = {.FramedMenu = true, .BlueMenuMode = true}},
            static_cast<int>(kColourItems.size()), kColourItems, choice);
    if (choice == kMenuLeft) {
      stop = true;
      break;
    }
    // Each choice shows at once in every menu drawn afterwards.
    if (choice >= 1 && choice <= 6) p.screen.pal.*step.colour = kColourValues[choice - 1];
    if (p.g.UnwindToMainMenu) break;
  }
  if (WriteMenuColours(p) != io::kOk) MessageBox(p, "Colors not saved");
  if (stop) Stop(p);
}

}  // namespace q
