#pragma once

#include "model/balance.h"
#include "model/solve_abort.h"
#include "model/wall_records.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace model {

// Everything one SOLVE finds from three entry texts: the inputs as read, where the
// iteration settled, the flows, or why it stopped; and, beside the iteration's answer,
// where the wall's energy balance closes.
struct SolvedCase {
    WallInputs inputs{};                  // meaningful once the entries have been read
    bool entriesRead = false;             // the three texts were numbers
    std::optional<WallSolution> solution; // set once the iteration settled on a surface
    std::optional<HeatFlows> flows;       // set when the case is solved
    std::optional<SolveAbort> abort;      // set when it is not
    std::optional<WallBalance> balance;   // set when the entries were read and the balance closes

    bool solved() const { return flows.has_value(); }
};

// Called the moment the iteration settles, before the flows are formed: where the
// window writes its line to standard output.
using SettledHook = std::function<void(const WallSolution&)>;

// The one sequence every caller solves a case by: read the entries, iterate, form
// the flows, check the balance. Nothing is thrown: a SolveAbort comes back from each
// step as a value and is handed back in the result.
SolvedCase solveCase(std::string_view ambient, std::string_view emissivity, std::string_view inside,
                     const SettledHook& settled = {});

// The same sequence from entries already read: the balance, the iteration and the flows,
// for callers that hold the three doubles the texts would read as.
SolvedCase solveCase(const WallInputs& inputs, const SettledHook& settled = {});

// Several cases of entries already read, each what solveCase finds for it; their balances
// are searched side by side, which takes less time than one after the other.
std::array<SolvedCase, balanceLanes> solveCases(const std::array<WallInputs, balanceLanes>& inputs);

} // namespace model
