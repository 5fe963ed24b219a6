#pragma once

#include <QString>

namespace model {
class SolveAbort;
}

namespace app {

// What went wrong, in a short sentence that says what to change where it can.
QString abortMessage(const model::SolveAbort& abort);

} // namespace app
