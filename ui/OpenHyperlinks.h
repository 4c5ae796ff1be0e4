#pragma once
// A control that opens its link with the system's default handler. Only web links (http: and
// https:) are opened; a link of any other kind (a local file, a command, a custom scheme) is
// refused with a warning, so scene content can never make the handler run a program or open a
// file.
#include <string>

#include "platform/core/Component.h"

namespace ts {

class OpenHyperlinks : public Component {
  TS_COMPONENT(OpenHyperlinks)

 public:
  std::string link;

  // Whether `url` is a web link with a host: "http://" or "https://" (any letter case) followed
  // by at least one character, and no control character or space anywhere.
  static bool IsWebLink(const std::string& url);

  // True when the link was handed to the system.
  bool OpenLink();
  void Reflect(Fields& f) override;

 private:
  void OpenLinkOp() { OpenLink(); }
};

}  // namespace ts
