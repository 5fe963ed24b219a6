#pragma once

#include "model/wall_figures.h"
#include "sweep/study_panel.h"

#include <QString>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace sweep {

// The figures of the wall and air a study at the balance takes, a field each, folded away
// until its toggle opens it; with the choice of answer that goes beside it. A sweep and a map
// each have one.
class WallFields : public QWidget {
    Q_OBJECT

public:
    // The box is named `boxName`, each field `fieldPrefix` and the figure's column
    // ("wall_R").
    WallFields(QWidget* parent, const QString& boxName, const QString& fieldPrefix);

    // The toggle that opens and folds the box, named `name`, with its words and mnemonic.
    QToolButton* createToggle(QWidget* parent, const QString& name);
    // The choice of answer, named `name`, each answer's words in its tip.
    static QComboBox* createAnswerBox(QWidget* parent, const QString& name);

    const std::array<QLineEdit*, 9>& fields() const { return fields_; }
    // The varied figures' fields are off: their values come from the range.
    void setVaried(std::initializer_list<std::optional<model::Figure>> varied);

    // The figures the fields give into `figures`, the varied ones left as they are; false, with
    // the sentence in `problem`, when a field is no number.
    bool read(model::WallFigures& figures,
              std::initializer_list<std::optional<model::Figure>> varied, QString& problem) const;
    // The fields' texts that are not the classic case's, the varied ones left out.
    std::array<std::string, 9>
    changed(std::initializer_list<std::optional<model::Figure>> varied) const;
    // Every field's text, the varied ones left empty.
    std::array<std::string, 9>
    texts(std::initializer_list<std::optional<model::Figure>> varied) const;

    // The text a figure's field starts with: its classic value, or none for the surroundings,
    // which are then the air's.
    static QString defaultText(std::size_t figure);
    // Where a study's range of a figure starts and ends until the user says otherwise.
    static Range defaultRange(std::size_t figure);

private:
    std::array<QLineEdit*, 9> fields_{};
};

} // namespace sweep
