/*
 * Turns three entry texts, or inputs already read, into one SolvedCase by reading the entries,
 * closing the balance, iterating to a surface and forming the flows. Each step hands back an
 * OrAbort, and the first refusal is copied into the result's abort while the later steps are
 * skipped. The optionals that are set show how far a case got. solveCases closes the balances of
 * its lanes together, then runs each lane's iteration and flows in turn without a hook.
 */
#include "model/solve_case.h"

#include "model/entry.h"
#include "model/wall.h"

namespace model {

SolvedCase solveCase(std::string_view ambient, std::string_view emissivity, std::string_view inside,
                     const SettledHook& settled)
{
    const OrAbort<WallInputs> inputs = tryReadEntries(ambient, emissivity, inside);
    if (!inputs) {
        // Unreadable entries leave entriesRead false and inputs at their defaults, and no balance
        // is tried.
        SolvedCase result;
        result.abort = inputs.abort();
        return result;
    }
    return solveCase(inputs.value(), settled);
}

namespace {

// The iteration and the flows of entries already read, beside the balance found for them.
SolvedCase solveWithBalance(const WallInputs& inputs, std::optional<WallBalance> balance,
                            const SettledHook& settled)
{
    SolvedCase result;
    result.inputs = inputs;
    result.entriesRead = true;
    // The balance is stored before the iteration, so it is kept even when the iteration or the
    // flows abort.
    result.balance = balance;
    const OrAbort<WallSolution> solution = tryFindSurfaceTemperature(result.inputs);
    if (!solution) {
        result.abort = solution.abort();
        return result;
    }
    result.solution = solution.value();
    // An empty hook is skipped, since calling an empty std::function throws.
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

} // namespace

SolvedCase solveCase(const WallInputs& inputs, const SettledHook& settled)
{
    return solveWithBalance(inputs, closeBalance(inputs), settled);
}

std::array<SolvedCase, balanceLanes> solveCases(const std::array<WallInputs, balanceLanes>& inputs)
{
    const std::array<std::optional<WallBalance>, balanceLanes> balances = closeBalances(inputs);
    return {solveWithBalance(inputs[0], balances[0], {}),
            solveWithBalance(inputs[1], balances[1], {})};
}

} // namespace model
