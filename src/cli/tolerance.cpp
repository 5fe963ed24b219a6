/*
 * Splits the comma-separated NAME=VALUE list into Tolerances, returning the refusal sentence for
 * the first item that cannot be taken, or nothing on success. Values are stored as they are read,
 * so a refused list may leave earlier items already set.
 */
#include "cli/tolerance.h"

#include "model/entry.h"
#include "text/tolerance_text.h"

#include <array>

namespace cli {

std::optional<std::string> readTolerances(std::string_view given, model::Tolerances& tolerances)
{
    if (model::trimBlanks(given).empty())
        return std::string(text::usage::toleranceNeedsItems);
    std::array<bool, model::variedCount> named{};
    // Running while from <= size makes a trailing comma yield one more, empty item, which is
    // refused for lacking '='; e.g. "a=1," refuses its second item.
    for (std::size_t from = 0; from <= given.size();) {
        const std::size_t comma = std::min(given.find(',', from), given.size());
        const std::string_view item = given.substr(from, comma - from);
        from = comma + 1;
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            return text::usage::toleranceItemUnclear(item);
        const std::string_view name = model::trimBlanks(item.substr(0, equals));
        const std::optional<model::Varied> varied = text::variedNamed(name);
        if (!varied)
            return text::usage::unknownTolerance(name);
        const auto at = static_cast<std::size_t>(*varied);
        // A name given twice is refused rather than overwritten.
        if (named[at])
            return text::usage::toleranceNamedTwice(name);
        named[at] = true;
        const std::string_view value = item.substr(equals + 1);
        const model::OrAbort<double> read = model::tryReadEntry(value);
        // The negated test refuses NaN as well as negatives, since NaN >= 0 is false.
        if (!read.ok() || !(read.value() >= 0))
            return text::usage::toleranceUnreadable(text::variedName(*varied),
                                                    model::trimBlanks(value));
        tolerances[at] = read.value();
    }
    return std::nullopt;
}

} // namespace cli
