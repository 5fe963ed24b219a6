/*
 * Typesets the reports' formula markup in three steps. Parser reads the markup, with one shared
 * cursor, into a tree of Boxes: text runs, rows, \frac fractions, and groups carrying _ and ^
 * scripts. layout then measures the tree bottom-up, setting each box's width, ascent and descent
 * and each child's baseline offset. draw walks the tree and places each child at those offsets.
 * The constructor parses and lays out once and keeps only the root, so the getters and draw do no
 * further layout.
 */
#include "report/formula.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace report {

// One piece of a formula, laid out about its own baseline: a run of text, a row of pieces,
// a fraction, or a base with its scripts. Heights count upwards from the baseline.
struct Formula::Box {
    enum class Kind { Text, Row, Fraction, Scripts };
    Kind kind = Kind::Row;
    std::vector<std::pair<QString, QFont>> runs; // Text: upright and italic stretches
    std::vector<std::unique_ptr<Box>> children;  // Row: in order; Fraction: over, under;
                                                 // Scripts: base, sub, sup (either null)
    std::vector<QPointF> at;                     // each child's baseline, x right, y up
    // These sizes are filled in by layout and are zero until it runs.
    double width = 0, ascent = 0, descent = 0;
    double barY = 0, barHeight = 0, barLeft = 0; // Fraction: the bar's middle and thickness

    double height() const { return ascent + descent; }
};

namespace {

using Box = Formula::Box;

// Scripts are set smaller than what they attach to, and never below half the base size.
constexpr double scriptScale = 0.7;

// Scales the base size by 0.7 for each script level, capped at two levels, and never goes below 1
// pixel. A 20-pixel base gives 14 pixels at level 1 and lround(9.8) = 10 pixels at level 2 and
// deeper.
QFont sized(const QFont& base, int level)
{
    QFont font = base;
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(base.pixelSize()
                                                 * std::pow(scriptScale, std::min(level, 2))))));
    return font;
}

// Relies on the font having a pixel size set, as the fonts made by sized and by the sheet have.
double em(const QFont& font)
{
    return font.pixelSize();
}

// A recursive descent parser over the markup, sharing one cursor i_. row stops at a '}' and leaves
// it for group to consume, so nesting follows the call stack.
class Parser {
public:
    Parser(const QString& markup, const QFont& base) : s_(markup), base_(base) {}

    // Gathers plain characters into run and turns them into one Text box whenever a fraction, a
    // group or a script interrupts.
    std::unique_ptr<Box> row(int level)
    {
        auto box = std::make_unique<Box>();
        box->kind = Box::Kind::Row;
        QString run;
        const auto flush = [&] {
            if (!run.isEmpty())
                box->children.push_back(text(run, level));
            run.clear();
        };
        // Ends at the end of the input or at a '}', which closes the enclosing group.
        while (i_ < s_.size() && s_[i_] != u'}') {
            const QChar c = s_[i_];
            // Only the exact \frac command is recognised. Any other backslash falls through to the
            // last branch and is kept as text.
            if (c == u'\\' && s_.mid(i_, 5) == QStringLiteral("\\frac")) {
                flush();
                i_ += 5;
                auto fraction = std::make_unique<Box>();
                fraction->kind = Box::Kind::Fraction;
                // The numerator comes first, then the denominator, each a braced group or a single
                // character, so \frac12 gives 1 over 2.
                fraction->children.push_back(group(level));
                fraction->children.push_back(group(level));
                // A whole fraction can carry scripts of its own.
                box->children.push_back(scripts(std::move(fraction), level));
            } else if (c == u'{') {
                flush();
                // scripts returns the group unchanged when no _ or ^ follows it.
                box->children.push_back(scripts(group(level), level));
            } else if (c == u'_' || c == u'^') {
                // The scripts belong to the last character of the run so far.
                if (!run.isEmpty()) {
                    // Only the last character takes the script. With run "ab" followed by "^2",
                    // the result is Text a, then Scripts(b, sup 2).
                    const QString last = run.right(1);
                    run.chop(1);
                    flush();
                    box->children.push_back(scripts(text(last, level), level));
                } else if (!box->children.empty()) {
                    auto last = std::move(box->children.back());
                    box->children.pop_back();
                    box->children.push_back(scripts(std::move(last), level));
                } else {
                    // A script with nothing before it hangs on an empty text box.
                    box->children.push_back(scripts(text(QString(), level), level));
                }
            } else {
                run += c;
                ++i_;
            }
        }
        flush();
        return box;
    }

private:
    // A braced group, or the next single character.
    std::unique_ptr<Box> group(int level)
    {
        if (i_ < s_.size() && s_[i_] == u'{') {
            ++i_;
            auto inner = row(level);
            if (i_ < s_.size() && s_[i_] == u'}')
                ++i_;
            return inner;
        }
        // At the end of the input the result is an empty text box, so a trailing \frac still gets
        // both of its children.
        const QString one = i_ < s_.size() ? QString(s_[i_++]) : QString();
        return text(one, level);
    }

    // `base` with the sub- and superscript that follow it, if any.
    std::unique_ptr<Box> scripts(std::unique_ptr<Box> base, int level)
    {
        std::unique_ptr<Box> sub, sup;
        // Reads any run of _ and ^. A repeated kind replaces the earlier one, so x_a_b keeps only
        // b as the subscript.
        while (i_ < s_.size() && (s_[i_] == u'_' || s_[i_] == u'^')) {
            const bool isSub = s_[i_] == u'_';
            ++i_;
            (isSub ? sub : sup) = group(level + 1);
        }
        if (!sub && !sup)
            return base;
        auto box = std::make_unique<Box>();
        box->kind = Box::Kind::Scripts;
        box->children.push_back(std::move(base));
        // A missing script is kept as a null child, so the children stay base, sub, sup by index.
        box->children.push_back(std::move(sub));
        box->children.push_back(std::move(sup));
        return box;
    }

    // Letters of the main line in italics, as symbols are set; in scripts, which name
    // rather than stand for something, upright.
    std::unique_ptr<Box> text(const QString& t, int level)
    {
        auto box = std::make_unique<Box>();
        box->kind = Box::Kind::Text;
        const QFont upright = sized(base_, level);
        QFont italic = upright;
        italic.setItalic(true);
        // Splits t into maximal stretches that are all letters or all non-letters. At level 0,
        // "2ab+c" gives 2, ab (italic), +, c (italic). Above level 0 the whole of t is one upright
        // run.
        for (qsizetype k = 0; k < t.size();) {
            const bool letter = level == 0 && t[k].isLetter();
            qsizetype end = k + 1;
            while (end < t.size() && (level == 0 && t[end].isLetter()) == letter)
                ++end;
            box->runs.emplace_back(t.mid(k, end - k), letter ? italic : upright);
            k = end;
        }
        return box;
    }

    const QString& s_;
    QFont base_;
    qsizetype i_ = 0;
};

// Measures bottom-up, laying out each child before using its size. at is cleared first, so laying
// the same box out again does not add offsets.
void layout(Box& box, const QFont& base)
{
    box.at.clear();
    switch (box.kind) {
    case Box::Kind::Text: {
        box.width = 0;
        // Ascent and descent come from the first run's font only. An empty text box takes the base
        // font's metrics, so it still has height.
        const QFontMetricsF metrics(box.runs.empty() ? base : box.runs.front().second);
        box.ascent = metrics.ascent();
        box.descent = metrics.descent();
        for (const auto& [text, font] : box.runs)
            box.width += QFontMetricsF(font).horizontalAdvance(text);
        // A slanted letter leans over what follows it.
        if (!box.runs.empty() && box.runs.back().second.italic())
            box.width += 0.04 * em(box.runs.back().second);
        return;
    }
    case Box::Kind::Row: {
        box.width = 0;
        box.ascent = box.descent = 0;
        for (auto& child : box.children) {
            layout(*child, base);
            // Children sit side by side on the row's baseline. The row reaches as high as its
            // tallest child and as deep as its deepest one.
            box.at.emplace_back(box.width, 0);
            box.width += child->width;
            box.ascent = std::max(box.ascent, child->ascent);
            box.descent = std::max(box.descent, child->descent);
        }
        // An empty row, such as one from {}, keeps a line's height so that fractions and scripts
        // around it still have room.
        if (box.children.empty()) {
            const QFontMetricsF metrics(base);
            box.ascent = metrics.ascent();
            box.descent = metrics.descent();
        }
        return;
    }
    case Box::Kind::Fraction: {
        Box& over = *box.children[0];
        Box& under = *box.children[1];
        layout(over, base);
        layout(under, base);
        // All spacing is in ems of the base font, not the script's size. At an em of 20 the bar's
        // axis is 6 above the baseline, the gap and the pad are 2.4, and the bar is 1.1 thick.
        const double size = em(base);
        const double axis = 0.3 * size;
        const double gap = 0.12 * size;
        const double pad = 0.12 * size;
        box.barHeight = 0.055 * size;
        box.barY = axis;
        box.barLeft = pad / 2;
        // Pads both sides so the bar is longer than the wider part. The bar is then inset by half
        // the pad at each end.
        box.width = std::max(over.width, under.width) + 2 * pad;
        // The numerator's baseline rises until its descent clears the bar's top by gap. The
        // denominator's baseline sinks until its ascent clears the bar's bottom, so underBase is
        // usually negative, below the baseline.
        const double overBase = axis + box.barHeight / 2 + gap + over.descent;
        const double underBase = axis - box.barHeight / 2 - gap - under.ascent;
        box.at.emplace_back((box.width - over.width) / 2, overBase);
        box.at.emplace_back((box.width - under.width) / 2, underBase);
        box.ascent = overBase + over.ascent;
        box.descent = under.descent - underBase;
        return;
    }
    case Box::Kind::Scripts: {
        Box& b = *box.children[0];
        layout(b, base);
        const double size = em(base);
        box.at.emplace_back(0, 0);
        box.width = b.width;
        box.ascent = b.ascent;
        box.descent = b.descent;
        double scripts = 0;
        if (Box* sub = box.children[1].get()) {
            layout(*sub, base);
            // The subscript drops by at least 0.2 em. With an em of 20, a base descent of 4 and a
            // script height of 14, 4 - 5.6 is negative, so the drop is 4.
            const double down = std::max(0.2 * size, b.descent - 0.4 * sub->height());
            box.at.emplace_back(b.width, -down);
            scripts = std::max(scripts, sub->width);
            box.descent = std::max(box.descent, down + sub->descent);
        } else {
            // A zero offset stands in for the missing script, keeping at aligned with children by
            // index.
            box.at.emplace_back(0, 0);
        }
        if (Box* sup = box.children[2].get()) {
            layout(*sup, base);
            // The superscript rises by at least 0.38 em, or more for a tall base. With an em of
            // 20, a base ascent of 20 and a script height of 14, the rise is max(7.6, 11.6) =
            // 11.6.
            const double up = std::max(0.38 * size, b.ascent - 0.6 * sup->height());
            box.at.emplace_back(b.width, up);
            scripts = std::max(scripts, sup->width);
            box.ascent = std::max(box.ascent, up + sup->ascent);
        } else {
            box.at.emplace_back(0, 0);
        }
        // Both scripts start at the base's right edge, so the box widens by the wider script plus
        // 0.05 em.
        box.width += scripts + 0.05 * size;
        return;
    }
    }
}

// Turns layout's upward offsets into the painter's downward y and skips the null script slots.
void draw(const Box& box, QPainter& painter, QPointF baseline)
{
    switch (box.kind) {
    case Box::Kind::Text: {
        double x = baseline.x();
        for (const auto& [text, font] : box.runs) {
            painter.setFont(font);
            painter.drawText(QPointF(x, baseline.y()), text);
            x += QFontMetricsF(font).horizontalAdvance(text);
        }
        return;
    }
    case Box::Kind::Fraction:
        // Fills the bar in the pen's colour, centred barY above the baseline and inset by barLeft
        // at each end.
        painter.fillRect(QRectF(baseline.x() + box.barLeft,
                                baseline.y() - box.barY - box.barHeight / 2,
                                box.width - 2 * box.barLeft, box.barHeight),
                         painter.pen().color());
        // After the bar, the numerator and denominator are drawn in the same way as a row's
        // children.
        [[fallthrough]];
    case Box::Kind::Row:
    case Box::Kind::Scripts:
        for (std::size_t i = 0; i < box.children.size(); ++i)
            if (box.children[i])
                draw(*box.children[i], painter,
                     QPointF(baseline.x() + box.at[i].x(), baseline.y() - box.at[i].y()));
        return;
    }
}

} // namespace

// Parses from the start at script level 0, then lays the whole tree out once.
Formula::Formula(std::string_view markup, const QFont& base)
{
    const QString text = QString::fromUtf8(markup.data(), static_cast<qsizetype>(markup.size()));
    Parser parser(text, base);
    box_ = parser.row(0);
    layout(*box_, base);
}

// Defaulted here, where Box is complete, because unique_ptr<Box> needs the full type to delete it.
Formula::~Formula() = default;
Formula::Formula(Formula&&) noexcept = default;
Formula& Formula::operator=(Formula&&) noexcept = default;

double Formula::width() const
{
    return box_->width;
}

double Formula::ascent() const
{
    return box_->ascent;
}

double Formula::descent() const
{
    return box_->descent;
}

void Formula::draw(QPainter& painter, QPointF baseline) const
{
    report::draw(*box_, painter, baseline);
}

} // namespace report
