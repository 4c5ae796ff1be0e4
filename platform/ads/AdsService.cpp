/*
 * Holds the program-wide choice of ad service; the local one is built on the first Get, even when
 * another is installed.
 */
#include "platform/ads/AdsService.h"

#include "platform/ads/LocalAdsService.h"

namespace ts {

namespace {
AdsService* installed = nullptr;
}

AdsService& AdsService::Get() {
  static LocalAdsService builtIn;
  return installed ? *installed : builtIn;
}

void AdsService::Install(AdsService* service) {
  installed = service;
}

}  // namespace ts
