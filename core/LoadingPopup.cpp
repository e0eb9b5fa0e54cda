/*
 * Keeps the popup last among its siblings and spins _Rotate by elapsed time.
 */
#include "core/LoadingPopup.h"

#include "engine/time/Time.h"

void LoadingPopup::Update() {
  gameObject()->SetAsLastSibling();
  if (eng::RectTransform* r = _Rotate.get()) r->transform().localRotation += _fSpeed * eng::Time::deltaTime();
}
