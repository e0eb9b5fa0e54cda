#pragma once
// The game as the frame benchmarks drive it: its real start-up and a stage battle kept playing
// with 100 monsters that never die.
class Board;

namespace benchgame {

// Starts the engine and the game's start-up once per program, in a window or headless. An
// engine another benchmark of the program started is shut down first, so the game's own
// start-up always runs. False (with `why` set) when it cannot start.
bool StartGame(bool headless, const char** why);

// The measured board while its battle still plays; a fresh stage battle (off the clock,
// through the loading scene) when there is none. Null when none starts.
Board* PopulatedStage();
// The measured board while its battle still plays, else null.
Board* Playing();

}  // namespace benchgame
