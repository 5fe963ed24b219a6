#pragma once

#include "model/balance_answer.h"
#include "model/shown_number.h"
#include "model/units.h"
#include "text/shown_results.h"

#include <string>
#include <string_view>

namespace text {

// The balance answer's columns after the results both answers share.
inline constexpr std::string_view raColumn = "Ra";
inline constexpr std::string_view regimeColumn = "regime";

// The two answers, as the copy and the report head them side by side.
inline constexpr std::string_view iterationAnswerName = "As the iteration stopped";
inline constexpr std::string_view balanceAnswerName = "Where the balance closes";
// A notice of the balance's answer, as the copy names its line.
inline constexpr std::string_view balanceNoticeName = "Notice where the balance closes";
// The rows of the copy and the report after the results both answers share.
inline constexpr std::string_view rayleighRowName = "Rayleigh number at the surface, Ra";
inline constexpr std::string_view regimeRowName = "Convection correlation";

// The correlation as the regime column names it.
std::string_view regimeName(model::Correlation regime);

// A result of the balance answer as shown: 2 places, shares 4, from its exact value.
model::ShownNumber shownBalanceValue(Quantity quantity, const model::BalanceAnswer& answer);

// The Rayleigh number as shown, to 2 places.
model::ShownNumber shownRayleigh(const model::BalanceAnswer& answer);

// One notice in a sentence with its figures; every notice that applies, joined by a space.
// Its temperatures and flows are in `units`.
void appendBalanceNotice(std::string& out, model::BalanceNotice notice,
                         const model::BalanceCase& solved,
                         model::UnitSystem units = model::UnitSystem::Si);
void appendBalanceNoticeLine(std::string& out, const model::BalanceCase& solved,
                             model::UnitSystem units = model::UnitSystem::Si);

// Why a case has no balance answer: an entry, a figure, or the balance itself.
void appendBalanceFailure(std::string& out, const model::BalanceCase& solved);

} // namespace text
