#include "model/solve_case.h"

#include "model/entry.h"
#include "model/wall.h"

namespace model {

SolvedCase solveCase(std::string_view ambient, std::string_view emissivity, std::string_view inside,
                     const SettledHook& settled)
{
    SolvedCase result;
    try {
        result.inputs = readEntries(ambient, emissivity, inside);
    } catch (const SolveAbort& abort) {
        result.abort = abort;
        return result;
    }
    result.entriesRead = true;
    result.balance = closeBalance(result.inputs);
    try {
        result.solution = findSurfaceTemperature(result.inputs);
        if (settled)
            settled(*result.solution);
        result.flows = computeHeatFlows(*result.solution);
    } catch (const SolveAbort& abort) {
        result.abort = abort;
    }
    return result;
}

} // namespace model
