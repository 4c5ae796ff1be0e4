/*
 * Checks the link's text before handing it to the system, and reports failure to the caller when
 * the check refuses it.
 */
#include "ui/OpenHyperlinks.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/render/LinkOpener.h"

namespace ts {

namespace {

// Only `s` is lowercased, so `prefix` must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() ||
        std::tolower(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(prefix[i]))
      return false;
  return true;
}

}  // namespace

bool OpenHyperlinks::IsWebLink(const std::string& url) {
  // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
  // where char is signed.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  for (const char* scheme : {"http://", "https://"}) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (StartsWithNoCase(url, scheme) && url.size() > n && url[n] != '/') return true;
  }
  return false;
}

bool OpenHyperlinks::OpenLink() {
  if (!IsWebLink(link)) {
    Log::Warning("Refused to open \"" + PrintableText::Escape(link) +
                 "\": only http: and https: links are opened");
    return false;
  }
  return LinkOpener::Open(link);
}

void OpenHyperlinks::Reflect(Fields& f) {
  f("link", link);
  f.method("OpenLink", &OpenHyperlinks::OpenLinkOp);
}

}  // namespace ts
