#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/RecyclingList.h"

// The list controller of the mailbox on the recycling list's content object: shows the cells of the first
// `max` positions, numbers their list items from 1, and keeps the content as tall as `max` cells.
class ItemControllerLimited : public eng::Component, public eng::IRecyclingListSetup {
  ENG_COMPONENT(ItemControllerLimited)

 public:
  int max = 30;
  int itemCnt = -1;
  eng::Handle<eng::GameObject> item;

  void SetMax(int count) { max = count; }
  void Reflash();
  void OnPostSetupItems() override;
  void OnUpdateItem(int itemCount, eng::GameObject* obj) override;

 private:
  float itemScale() const;
};
