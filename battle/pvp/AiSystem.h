#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class Board;
class Player;

// The computer opponent of a PvP battle with no human found: five times a second it summons
// while its board has room, else follows one decision (an SP upgrade of a random slot, or the
// first merge of two turrets of one kind) until it has acted on it. Its own choices come from
// the shared random source; the summon and merge draws are the side's own.
class AiSystem : public eng::Component {
  ENG_COMPONENT(AiSystem)

 public:
  static constexpr float kActInterval = 0.2f;

  eng::Handle<Player> m_Player;
  eng::Handle<Board> m_Board;
  // -1 undecided, 0..49 an SP upgrade, 50..99 a merge.
  int command = 0;
  float time = 0;

  void Setting(Player* player, Board* board);
  void Update() override;
  // One decision step after `dt` seconds (the frame update calls it with the frame time).
  void Step(float dt);

 private:
  void TryMerge();
};
