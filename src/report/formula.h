#pragma once

#include <QFont>
#include <QPointF>

#include <memory>
#include <string_view>

class QPainter;

namespace report {

// A formula typeset from the reports' markup (text::report): fractions stacked over a
// bar, sub- and superscripts smaller and shifted, letters of the main line in italics.
// Sizes in the painter's units, the base font's pixel size being its em.
class Formula {
public:
    Formula(std::string_view markup, const QFont& base);
    ~Formula();
    Formula(Formula&&) noexcept;
    Formula& operator=(Formula&&) noexcept;

    double width() const;
    double ascent() const;  // above the baseline
    double descent() const; // below it
    double height() const { return ascent() + descent(); }

    // Draws it with its baseline's left end at `baseline`.
    void draw(QPainter& painter, QPointF baseline) const;

    struct Box;

private:
    std::unique_ptr<Box> box_;
};

} // namespace report
