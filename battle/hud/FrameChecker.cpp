/*
 * Draws the PvP network clock from a render hook that lives while the component is enabled. On
 * each render, Draw asks OnGUI for the label, turns its text into a texture when needed, and sends
 * one textured rectangle to the renderer. Update separately smooths the frame time.
 */
#include "battle/hud/FrameChecker.h"

#include <algorithm>

#include "battle/GameLinks.h"
#include "core/GameManager.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/time/Time.h"

void FrameChecker::Update() {
  // Smoothed, so a single slow frame does not swamp the reading.
  deltaTime += (eng::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

std::optional<FrameChecker::Label> FrameChecker::OnGUI() const {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->gameMode != GameManager::GameMode::Pvp) return std::nullopt;
  Label l;
  // Six percent of the screen height, cut to a whole number: a height of 1080 gives 64.
  l.fontSize = eng::Screen::height() * 6 / 100;
  l.w = static_cast<float>(eng::Screen::width());
  l.h = static_cast<float>(l.fontSize);
  auto& clock = GameLinks::Pvp().networkTime;
  // Without a clock function the label reads as zero.
  l.text = eng::Format("{0}", clock ? clock() : 0.0f);
  return l;
}

void FrameChecker::OnEnable() {
  // A hook id of 0 means none is set, so enabling twice adds no second hook; headless runs draw
  // nothing.
  if (mHook || eng::Application::isHeadless()) return;
  mHook = eng::Engine::Get().AddHook(eng::Engine::Phase::Render, [this] { Draw(); });
}

void FrameChecker::OnDisable() { Unhook(); }

void FrameChecker::OnDestroy() { Unhook(); }

// The hook's callback holds this component's pointer, so it must be removed before the component
// goes. Clearing the id makes the second call, from OnDestroy, harmless.
void FrameChecker::Unhook() {
  if (!mHook) return;
  eng::Engine::Get().RemoveHook(mHook);
  mHook = 0;
}

void FrameChecker::Draw() {
  eng::Renderer* r = eng::Engine::Get().renderer();
  std::optional<Label> l = OnGUI();
  if (!r || !l || l->fontSize <= 0 || !eng::TextEngine::Available()) return;
  // The text is laid out and rendered again only when its wording or size changes; otherwise the
  // last texture is reused.
  if (!mTexture || l->text != mDrawnText || l->fontSize != mDrawnSize) {
    auto font = eng::Font::Builtin();
    if (!font) return;
    eng::TextLayout layout = eng::TextEngine::Layout(*font, l->text, l->fontSize, l->w);
    mTexture = eng::TextEngine::Render(*font, layout, eng::TextAnchor::UpperLeft);
    mDrawnText = l->text;
    mDrawnSize = l->fontSize;
  }
  if (!mTexture) return;
  eng::TextureId id = mTexture->IdFor(*r);
  if (!id) return;
  // The label's rectangle is in screen pixels; the renderer draws in reference pixels.
  float sx = eng::Screen::width() > 0 ? static_cast<float>(r->width()) / eng::Screen::width() : 1.0f;
  float sy = eng::Screen::height() > 0 ? static_cast<float>(r->height()) / eng::Screen::height() : 1.0f;
  float w = std::min(static_cast<float>(mTexture->width()), l->w) * sx;
  float h = static_cast<float>(mTexture->height()) * sy;
  // Text wider than the label is cropped, not squeezed: a 2000 pixel texture in a 1600 pixel label
  // is drawn up to u 0.8.
  float u = mTexture->width() > 0 ? std::min(1.0f, l->w / mTexture->width()) : 1.0f;
  float x = l->x * sx, y = l->y * sy;
  eng::Vertex v[4] = {
      {x, y, 0, 0, l->color}, {x + w, y, u, 0, l->color}, {x + w, y + h, u, 1, l->color}, {x, y + h, 0, 1, l->color}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  r->DrawGeometry(id, v, 4, idx, 6);
}
