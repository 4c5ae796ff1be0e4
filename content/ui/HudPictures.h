#pragma once
// The overlay's pictures, painted by code at start-up in one style (see PicturePainter): the
// heart, the six weapon icons in weapon-id order, the three powerup icons, the status icons
// (gold, clock, enemies, tombs, ammunition, pause), the damage splash, panel and button
// backgrounds, the gauge track and fill and the wait-bar disc.
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace ts {

class HudPictures {
 public:
  struct Picture {
    std::string name;
    Image image;
    // Border in pixels that stays unstretched when the picture is drawn larger (panels,
    // buttons, gauges); 0 for pictures drawn whole.
    int border = 0;
  };

  // Picture names.
  static constexpr const char* HEART = "Heart";
  static constexpr const char* GRENADE = "Grenade";
  static constexpr const char* DRUGS = "Drugs";
  static constexpr const char* MEDKIT = "Medkit";
  static constexpr const char* DAMAGE_SPLASH = "DamageSplash";
  static constexpr const char* PANEL = "Panel";
  static constexpr const char* BUTTON = "Button";
  static constexpr const char* ROUND_BUTTON = "RoundButton";
  static constexpr const char* WAIT_DISC = "WaitDisc";
  static constexpr const char* GAUGE_TRACK = "GaugeTrack";
  static constexpr const char* GAUGE_FILL = "GaugeFill";
  static constexpr const char* COIN = "CoinIcon";
  static constexpr const char* CLOCK = "Clock";
  static constexpr const char* SKULL = "Skull";
  static constexpr const char* TOMB = "TombIcon";
  static constexpr const char* AMMO = "Ammo";
  static constexpr const char* PAUSE = "Pause";
  static constexpr int WEAPON_ICONS = 6;
  // "Weapon1" … "Weapon6", by weapon id.
  static std::string WeaponIconName(int weaponId);

  // Every picture, painted once and kept until ReleaseImages.
  static const std::vector<Picture>& All();
  // Frees the pictures' pixels (once the UI atlas holds them); names and borders stay. A
  // picture whose pixels are gone has an empty image.
  static void ReleaseImages();
  // One picture by name, or nullptr.
  static const Picture* Find(const std::string& name);

  // The painters, one per picture (for the tests and for painting at other sizes).
  static Image Heart();
  static Image WeaponIcon(int weaponId);  // 1..6; an unknown id paints the pistol
  static Image GrenadeIcon();
  static Image DrugsIcon();
  static Image MedkitIcon();
  static Image DamageSplash();
  static Image Panel();
  static Image Button();
  static Image RoundButton();
  static Image WaitDisc();
  static Image GaugeTrack();
  static Image GaugeFill();
  static Image CoinIcon();
  static Image ClockIcon();
  static Image SkullIcon();
  static Image TombIcon();
  static Image AmmoIcon();
  static Image PauseIcon();
};

}  // namespace ts
