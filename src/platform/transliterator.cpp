#include "platform/transliterator.h"

#include "platform/cp437.h"

namespace q {

Transliterator::~Transliterator() {
  if (converter_ != kNoConverter) iconv_close(converter_);
  if (locale_) freelocale(locale_);
}

void Transliterator::Open() {
  opened_ = true;
  locale_ = newlocale(LC_CTYPE_MASK, localeName_.c_str(), nullptr);
  if (!locale_) locale_ = newlocale(LC_CTYPE_MASK, "C", nullptr);
  // To ASCII, the conversion built into the C library: a code page module is loaded at run time
  // into this static program with a C library of its own, whose locale is never ours.
  converter_ = iconv_open("ASCII//TRANSLIT", "UTF-8");
}

bool Transliterator::Nearest(char32_t cp, std::string& out) {
  out.clear();
  if (!opened_) Open();
  if (converter_ == kNoConverter || cp < 0x80) return false;
  std::string in;
  AppendUtf8(in, cp);
  char buf[16];
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = buf;
  size_t outLeft = sizeof buf;
  // The tables are looked up in the thread's locale while iconv runs; ours only for that long.
  const locale_t previous = locale_ ? uselocale(locale_) : nullptr;
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);
  const size_t rc = iconv(converter_, &inPtr, &inLeft, &outPtr, &outLeft);
  if (previous) uselocale(previous);
  if (rc == static_cast<size_t>(-1) || inLeft != 0) return false;
  out.assign(buf, static_cast<size_t>(outPtr - buf));
  // A character without a form comes out as the library's "?"; cp itself is never '?'.
  return out != "?";
}

}  // namespace q
