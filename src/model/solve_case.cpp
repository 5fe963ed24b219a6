#include "model/solve_case.h"

#include "model/entry.h"
#include "model/wall.h"

namespace model {

SolvedCase solveCase(std::string_view ambient, std::string_view emissivity, std::string_view inside,
                     const SettledHook& settled)
{
    const OrAbort<WallInputs> inputs = tryReadEntries(ambient, emissivity, inside);
    if (!inputs) {
        SolvedCase result;
        result.abort = inputs.abort();
        return result;
    }
    return solveCase(inputs.value(), settled);
}

SolvedCase solveCase(const WallInputs& inputs, const SettledHook& settled)
{
    SolvedCase result;
    result.inputs = inputs;
    result.entriesRead = true;
    result.balance = closeBalance(result.inputs);
    const OrAbort<WallSolution> solution = tryFindSurfaceTemperature(result.inputs);
    if (!solution) {
        result.abort = solution.abort();
        return result;
    }
    result.solution = solution.value();
    if (settled)
        settled(*result.solution);
    const OrAbort<HeatFlows> flows = tryComputeHeatFlows(*result.solution);
    if (!flows) {
        result.abort = flows.abort();
        return result;
    }
    result.flows = flows.value();
    return result;
}

} // namespace model
