// Characters code page 437 lacks, written as their nearest form.
#pragma once

#include <iconv.h>
#include <locale.h>

#include <string>

namespace q {

// The C library's transliteration, run under a locale of our own so that the nearest form of a
// character is the same whatever locale the user runs in. Opened at the first use, kept open.
class Transliterator {
 public:
  // localeName: the locale whose transliteration tables are used; the plain C locale when it is missing.
  explicit Transliterator(const char* localeName = "C.UTF-8") : localeName_(localeName) {}
  ~Transliterator();
  Transliterator(const Transliterator&) = delete;
  Transliterator& operator=(const Transliterator&) = delete;

  // Sets out to the nearest form of cp in printable ASCII (possibly several characters, possibly
  // none); false when cp has no such form.
  bool Nearest(char32_t cp, std::string& out);

 private:
  void Open();

  // What iconv_open gives for none.
  inline static const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
  std::string localeName_;
  bool opened_ = false;
  iconv_t converter_ = kNoConverter;
  locale_t locale_ = nullptr;
};

}  // namespace q
