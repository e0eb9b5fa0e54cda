/*
 * Looks the text up on each enabling, and does nothing without a Text component.
 */
#include "core/TextLocalize.h"

#include "core/LocalizingManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void TextLocalize::OnEnable() {
  if (eng::Text* t = GetComponent<eng::Text>())
    t->set_text(eng::Format("{0}", LocalizingManager::Instance()->GetValue(_ID)));
}
