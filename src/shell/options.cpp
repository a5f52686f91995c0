#include "shell/options.h"

#include "shell/command_line.h"

namespace q {

namespace {

Options Failed(std::string error) {
  Options o;
  o.action = Options::Action::Error;
  o.error = std::move(error);
  return o;
}

// --export md|html [--] IDEA [OUT], nothing after it; its words are names, never options, and an
// optional "--" after the format is skipped, as it is elsewhere.
Options ReadExport(std::vector<std::string> rest) {
  if (rest.size() > 1 && rest[1] == "--") rest.erase(rest.begin() + 1);
  if (rest.size() < 2 || rest.size() > 3 || (rest[0] != "md" && rest[0] != "html"))
    return Failed("quorsel: --export needs md or html, an idea file and optionally an output file");
  Options o;
  o.action = Options::Action::Export;
  o.exportFormat = rest[0];
  o.exportIdea = rest[1];
  if (rest.size() == 3) o.exportOut = rest[2];
  return o;
}

// --history [--] IDEA and --restore N [--] IDEA [OUT], nothing after them; as with --export, their
// words are names, never options.
Options ReadHistory(const std::string& option, std::vector<std::string> rest) {
  const bool restore = option == "--restore";
  const size_t at = restore ? 1 : 0;
  if (rest.size() > at && rest[at] == "--") rest.erase(rest.begin() + static_cast<long>(at));
  Options o;
  o.action = restore ? Options::Action::Restore : Options::Action::History;
  if (restore) {
    const std::string n = rest.empty() ? "" : rest[0];
    const bool number = !n.empty() && n.size() <= 6 && n.find_first_not_of("0123456789") == std::string::npos;
    o.restoreNumber = number ? std::stoi(n) : 0;
    if (o.restoreNumber < 1 || rest.size() < 2 || rest.size() > 3)
      return Failed(
          "quorsel: --restore needs a copy's number (quorsel --history IDEA lists them), the idea file "
          "and optionally an output file");
    o.historyIdea = rest[1];
    if (rest.size() == 3) o.restoreOut = rest[2];
    return o;
  }
  if (rest.size() != 1) return Failed("quorsel: --history needs the idea file");
  o.historyIdea = rest[0];
  return o;
}

// Of the single-dash words only -h and -V are options: any other ("-x", "-") stays a file name, as a
// file may well be called so, and "/h" is the program's own.
bool LooksLikeOption(const std::string& a) { return a == "-h" || a == "-V" || a.compare(0, 2, "--") == 0; }

}  // namespace

Options ReadOptions(const std::vector<std::string>& argv) {
  Options o;
  bool optionsEnded = false;
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    if (optionsEnded || !LooksLikeOption(a)) {
      o.args.push_back(a);
      // "/h" takes the next word as the idea file's name, whatever it looks like.
      if (IsHighlightSwitch(a) && i + 1 < argv.size()) o.args.push_back(argv[++i]);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      o.action = Options::Action::Help;
      return o;
    } else if (a == "--version" || a == "-V") {
      o.action = Options::Action::Version;
      return o;
    } else if (a == "--export") {
      return ReadExport(std::vector<std::string>(argv.begin() + static_cast<long>(i) + 1, argv.end()));
    } else if (a == "--history" || a == "--restore") {
      return ReadHistory(a, std::vector<std::string>(argv.begin() + static_cast<long>(i) + 1, argv.end()));
    } else {
      return Failed("quorsel: unknown option '" + a + "' (quorsel --help lists them)");
    }
  }
  return o;
}

std::string UsageText() {
  return "Usage: quorsel [IDEA-FILE]\n"
         "       quorsel /h IDEA-FILE\n"
         "       quorsel demo | /dl | /ul\n"
         "       quorsel --export md|html [--] IDEA-FILE [OUT]\n"
         "       quorsel --history [--] IDEA-FILE\n"
         "       quorsel --restore N [--] IDEA-FILE [OUT]\n"
         "       quorsel -h | --help | -V | --version\n"
         "\n"
         "Leads you through developing one idea, full screen in an 80x25 terminal.\n"
         "\n"
         "  IDEA-FILE      open this idea file; without it, start a new idea\n"
         "  /h             highlight words off for this run\n"
         "  demo           play the recorded demonstration (any key ends it)\n"
         "  /dl            copy the address list out into mmm.mmm in this folder\n"
         "  /ul            copy the address list in from mmm.mmm\n"
         "  --             end of options: use -- before a file name that starts with -\n"
         "                 (quorsel -- -h opens a file named -h)\n"
         "  --export       write the whole idea as Markdown (md) or HTML (html) to OUT,\n"
         "                 or to standard output (no OUT, or -), without a screen\n"
         "  --history      list the copies of the idea kept before each change of its\n"
         "                 topic lists, each topic or area move, and a run's first save\n"
         "  --restore N    write kept copy N to OUT, or over the idea file (not while\n"
         "                 Quorsel has it open; the idea as it is is kept as a copy)\n"
         "  -h, --help     show this text\n"
         "  -V, --version  show the version\n"
         "\n"
         "Keys everywhere: Alt-X stops (everything is saved as you go), Alt-W or Ctrl-Q\n"
         "goes back to the main menu, Alt-P or Ctrl-Y prints screen rows, Shift-Tab or\n"
         "Ctrl-O turns the key prompts off and on, Ctrl-Z suspends (fg resumes), Ctrl-L\n"
         "redraws the screen; in the main, area and topic menus Alt-S the scratchpad,\n"
         "Alt-L the List menu, Alt-H help.\n"
         "In entries: Home/End or Ctrl-A/Ctrl-E to the start/end, Ctrl-U/Ctrl-K clear\n"
         "to the start/end, Ctrl-W deletes a word, Ins insert/overwrite; Tab completes\n"
         "a file name. In most pagers and viewers: Up/Down a line (the text file viewer\n"
         "moves its cursor row), PgUp/PgDn or Space a page, g/G top/end, / searches,\n"
         "n again, q leaves; in a \"Space for more\" list any key but Escape turns the\n"
         "page. The mouse: a click moves the bar, a second click chooses, a click\n"
         "answers a message box; the wheel scrolls; Shift-drag selects text.\n"
         "\n"
         "Settings file $XDG_CONFIG_HOME/quorsel/quorsel.conf (~/.config/quorsel/):\n"
         "  insert = on|off          entries start in insert mode (off)\n"
         "  backspace = delete|blank Backspace closes the gap or leaves a blank (blank)\n"
         "  mouse = on|off           the mouse (on)\n"
         "  printer = PATH or |CMD   where printing goes (lp), as QUORSEL_PRINTER\n"
         "  text = utf8|dos          text-file reports (utf8), as QUORSEL_TEXT\n"
         "The environment wins where both are set. Bad lines are named and skipped.\n"
         "\n"
         "Environment: QUORSEL_DATA, QUORSEL_PRINTER, QUORSEL_TEXT, QUORSEL_UTF8,\n"
         "QUORSEL_BLINK, NO_COLOR, ESCDELAY, XDG_DATA_HOME, XDG_CONFIG_HOME,\n"
         "XDG_STATE_HOME;\n"
         "see quorsel(1).\n";
}

}  // namespace q
