#pragma once

class GameManager;
class PlayerInfo;

// The start-up order of the long-lived game objects, written out in one place so nothing depends on the
// order of end-of-frame callbacks: the data tables first, then the turret grades (which need the
// tables), then the profile's turret records (which need the grades), then the localisers.
class GameStartup {
 public:
  struct Result {
    GameManager* gameManager = nullptr;
    PlayerInfo* playerInfo = nullptr;
    int tables = 0;  // data tables read
  };

  // Finds or creates the table reader, "GameManager" and "PlayerInfo" (kept across scene changes) and
  // makes them ready in that order. Calling it again finds the objects already made and only repeats the
  // reading steps.
  static Result Init();

 private:
  // Where the localisers are made ready; they read the language of the game state and the text tables.
  static void InitLocalisers(GameManager& gameManager);
};
