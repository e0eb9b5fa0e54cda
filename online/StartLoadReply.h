#pragma once
#include "online/BackendClient.h"

// What the sign-in does with the answer of "StartLoadData": the server clock from "timeSecond", and the
// server copy of the progress record ("loadData") when it has more playing time than the local one.
class StartLoadReply {
 public:
  enum class Outcome {
    CallFailed,    // no answer: the sign-in stays on its loading tab
    ServerClosed,  // "error" true: the sign-in shows its server-closed error
    Malformed,     // a key missing or of the wrong form: the road stops here (logged)
    Loaded,        // the clock is set; the record was taken when newer; the deletion check follows
  };
  static Outcome Apply(const FunctionCallResult* result, const BackendError* error);
};
