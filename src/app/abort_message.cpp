/*
 * Converts a solve's abort into a Qt string, reusing the command-line wording.
 */
#include "app/abort_message.h"

#include "cli/abort_text.h"
#include "model/solve_abort.h"

namespace app {

QString abortMessage(const model::SolveAbort& abort)
{
    return QString::fromStdString(cli::abortText(abort));
}

} // namespace app
