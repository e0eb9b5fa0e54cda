#pragma once
#include <string>

namespace VZ {

// Where the first-run gates lead once answered: the cross-promotion when the sign-in screen has been seen
// before and the catalogue allows it, else `otherwise`. Both are always asked, so the catalogue's one-time
// rate roll is used up by the first answer of a run.
std::string SceneAfterAnswer(const std::string& otherwise);
// Changes to that scene; the sign-in is reached through the loading scene, as at start-up.
void GoAfterAnswer(const std::string& otherwise);
// After the agreement: the consent scene when it is due in this run, else as above with the sign-in.
void GoAfterAgreement();
// Stores the agreement for good, then goes on as GoAfterAgreement does.
void StoreAgreement();
// Ends the program for a declined gate: the frame ends, and the shutdown saves and flushes the records.
void QuitDeclined(const char* why);

}  // namespace VZ
