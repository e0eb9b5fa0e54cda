#pragma once

// Ends a run of the game the way quitting td does and forgets what the run kept in the process (scenes,
// objects, the backend session, the service links), so the next start in the same process is a new launch
// of the program. The screenshot tour and the whole-flow tests start the game several times in one process.
void EndGameRun();
