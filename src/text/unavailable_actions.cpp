/*
 * Explains why Copy results or Save report does nothing without results. It picks the wording by
 * the action, then by whether the last SOLVE failed.
 */
#include "text/unavailable_actions.h"

namespace text {

std::string_view unavailableActionSentence(ResultsAction action, bool lastSolveFailed)
{
    if (action == ResultsAction::CopyResults)
        return lastSolveFailed
                   ? "Copy results: there are no results to copy; the last SOLVE failed."
                   : "Copy results: there are no results to copy yet; press SOLVE "
                     "first.";
    // Any action other than CopyResults is worded as Save report.
    return lastSolveFailed ? "Save report: there are no results to report; the last SOLVE failed."
                           : "Save report: there are no results to report yet; press SOLVE first.";
}

} // namespace text
