/*
 * Chooses how a case without an answer is drawn on a map: a light grey background under a dark
 * grey pattern. One overload picks the pattern from a solve's abort reason, the other from a
 * balance check's cause. Causes that share a meaning share a pattern across the two, such as the
 * below-absolute-zero ones.
 */
#include "sweep/cause_patterns.h"

#include "model/solve_abort.h"
#include "text/map_lines.h"

namespace sweep {

QColor gapBackground()
{
    return QColor(0xdd, 0xdd, 0xdd);
}

QBrush causeBrush(model::AbortReason reason)
{
    using model::AbortReason;
    // The lambda is called at once so the chosen style can be const.
    const Qt::BrushStyle style = [reason] {
        switch (reason) {
        case AbortReason::EntryNotANumber: return Qt::Dense6Pattern;
        case AbortReason::EntryNotFinite: return Qt::Dense5Pattern;
        case AbortReason::FilmTemperatureZero: return Qt::HorPattern;
        case AbortReason::AssumedTemperatureZero: return Qt::VerPattern;
        case AbortReason::SquareTooLarge: return Qt::CrossPattern;
        case AbortReason::NoConvectionCorrelation: return Qt::BDiagPattern;
        case AbortReason::DidNotSettle: return Qt::FDiagPattern;
        case AbortReason::BelowAbsoluteZero: return Qt::DiagCrossPattern;
        case AbortReason::FlowOutOfRange: return Qt::Dense4Pattern;
        case AbortReason::SurfaceOutOfRange: return Qt::Dense7Pattern;
        }
        // Reached only for a value outside the listed enumerators; it falls back to the first
        // case's pattern.
        return Qt::Dense6Pattern;
    }();
    return QBrush(QColor(0x70, 0x70, 0x70), style);
}

QBrush causeBrush(text::BalanceCause cause)
{
    using text::BalanceCause;
    const Qt::BrushStyle style = [cause] {
        switch (cause) {
        case BalanceCause::EntryRefused: return Qt::Dense6Pattern;
        case BalanceCause::FigureRefused: return Qt::Dense4Pattern;
        case BalanceCause::BelowZeroK: return Qt::DiagCrossPattern;
        case BalanceCause::NoClosing: return Qt::BDiagPattern;
        case BalanceCause::Unevaluable: return Qt::CrossPattern;
        }
        // As above: an unlisted value gets the first case's pattern.
        return Qt::Dense6Pattern;
    }();
    return QBrush(QColor(0x70, 0x70, 0x70), style);
}

} // namespace sweep
