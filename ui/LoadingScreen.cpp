/*
 * Picks the picture once at start, then leaves the caption to an endless routine that rebuilds the
 * dots on each tick.
 */
#include "ui/LoadingScreen.h"

#include <algorithm>
#include <string>

#include "platform/core/Random.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace ts {

void LoadingScreen::Start() {
  if (UiImage* image = m_image.get(); image && !m_sprites.empty())
    image->sprite = m_sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(m_sprites.size())))];
  StartRoutine("AppendDots", AppendDots());
}

Routine LoadingScreen::AppendDots() {
  for (;;) {
    co_await WaitForSeconds{DOT_PERIOD};
    UiText* text = m_text.get();
    // Without a label the routine keeps waiting and tries again next period.
    if (!text) continue;
    std::string caption = text->Text();
    // Removes every period in the caption, not just trailing ones, so "Level 1.2" would become
    // "Level 12".
    caption.erase(std::remove(caption.begin(), caption.end(), '.'), caption.end());
    caption.append(static_cast<size_t>(m_numDots), '.');
    text->SetText(caption);
    m_numDots = (m_numDots + 1) % 4;
  }
}

void LoadingScreen::Reflect(Fields& f) {
  f("m_sprites", m_sprites);
  f("m_text", m_text);
  f("m_image", m_image);
  f("m_numDots", m_numDots);
}

}  // namespace ts
