#pragma once

#include <exception>
#include <optional>

namespace model {

// Why a SOLVE ended without results; the window words each one.
enum class AbortReason {
    EntryNotANumber,         // an entry's text is not a decimal number; entry() says which, and
                             // character() its first character that cannot belong to one, if any
    EntryNotFinite,          // an entry names infinity or not-a-number, or overflows a double
    FilmTemperatureZero,     // the film temperature of a pass is 0 K, so beta divides by zero
    AssumedTemperatureZero,  // the assumed surface temperature is 0 K, so the test divides by zero
    SquareTooLarge,          // squaring a finite temperature for radiation overflows a double
    NoConvectionCorrelation, // no pass had a Rayleigh number inside a correlation range: Nu is 0;
                             // settled() says where the iteration ended
    DidNotSettle,            // the iteration reached its bound on passes without meeting the test
    BelowAbsoluteZero,       // the settled surface temperature is not finite or at or below 0 K
    FlowOutOfRange,          // a heat flow or the total overflows a double, so no share is defined
    SurfaceOutOfRange,       // the settled surface lies outside the air-to-inside range, past the
                             // tolerance
};

// Where a settled iteration stood when its answer was refused; temperatures in K.
struct SettledSurface {
    double T2cal = 0; // the surface temperature, rounded to 2 places
    double Tinf = 0;  // the air
    double Tin = 0;   // the inside surface
    int passes = 0;
};

// The one failure of the SOLVE action. It carries a reason and the numbers a
// message needs, never message text. The sequence hands it back as a value (OrAbort);
// only the throwing forms of its steps, for callers that catch, throw it.
class SolveAbort : public std::exception {
public:
    explicit SolveAbort(AbortReason reason, int entry = 0,
                        std::optional<char32_t> character = std::nullopt) noexcept
        : reason_(reason), entry_(entry), character_(character)
    {
    }
    SolveAbort(AbortReason reason, const SettledSurface& settled) noexcept
        : reason_(reason), entry_(0), settled_(settled)
    {
    }

    AbortReason reason() const noexcept { return reason_; }

    // 1 to 3 for the entry at fault, 0 when no single entry is.
    int entry() const noexcept { return entry_; }

    // The code point of the first character that no number could have there, when
    // one is at fault (U+FFFD for bytes that are no UTF-8); none when the text
    // is empty or stops short, as "1e" or "-" do.
    std::optional<char32_t> character() const noexcept { return character_; }

    // Where a settled iteration stood when its surface or its flows were refused; all zero
    // otherwise.
    const SettledSurface& settled() const noexcept { return settled_; }

    const char* what() const noexcept override { return "SolveAbort"; }

private:
    AbortReason reason_;
    int entry_;
    std::optional<char32_t> character_;
    SettledSurface settled_;
};

} // namespace model
