#pragma once

#include <QLabel>

namespace results {

// A line that screen readers meet as a notification named by its text: AT-SPI carries it
// as role "notification", and screen readers speak one when it starts showing. Its lines
// are classes of their own so that screen readers get this interface for them from their
// first accessibility query on.
class AnnouncedLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

// Gives screen readers that interface for every AnnouncedLabel; call before the first is made.
void installAnnouncedLabels();

// Tells a platform whose bridge passes alerts on that the line has news.
void alert(QLabel& line);

} // namespace results
