// Lays the readable manual source out as the help text the pager shows.
#pragma once

#include <string>

namespace q {

// Source: UTF-8 lines of at most 80 characters. "[section NAME]" starts the next help section
// (in menu order, NAME as the menu gives it): blank lines fill up to its first page, then its
// heading is written. "[page]" fills up to the next page. Lines starting with "#" are left out.
// Gives code page 437 text with CR LF line ends, padded with blank lines to size bytes; throws
// std::runtime_error, naming the source line, when a section would not begin on its page, a
// character has no code page 437 form or would not show as written, or the text does not fit.
std::string LayOutManual(const std::string& source, size_t size);

}  // namespace q
