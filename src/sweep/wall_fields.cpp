/*
 * Builds the fields for the wall and air figures, laid out three per row with captions, hidden
 * until the toggle it makes is opened. Each study marks which figures it varies; those fields are
 * disabled and skipped when reading. read parses only fields whose text differs from the default
 * into model::WallFigures, stopping at the first that is no number, while changed and texts return
 * the fields' texts for comparing and showing. The default ranges give each figure's span for
 * sweeping.
 */
#include "sweep/wall_fields.h"

#include "model/entry.h"
#include "model/solve_abort.h"
#include "text/figures.h"
#include "text/study_answer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace sweep {

namespace {

// True when any of the given figures is set and its numeric value equals position i; empty
// optionals never match.
bool among(std::size_t i, std::initializer_list<std::optional<model::Figure>> varied)
{
    return std::any_of(varied.begin(), varied.end(), [i](std::optional<model::Figure> f) {
        return f && static_cast<std::size_t>(*f) == i;
    });
}

// In the order of model::allFigures: R from 0.1 to 5 is the insulation study.
constexpr Range figureRanges[] = {{"0.1", "5"},    {"0.5", "5"},     {"1", "20"},
                                  {"0.01", "0.1"}, {"1e-5", "3e-5"}, {"0.6", "1"},
                                  {"-40", "40"},   {"1", "20"},      {"273", "273.15"}};
// Adding a figure without a range here fails the build instead of reading past the table.
static_assert(std::size(figureRanges) == model::allFigures.size());

} // namespace

WallFields::WallFields(QWidget* parent, const QString& boxName, const QString& fieldPrefix)
    : QWidget(parent)
{
    setObjectName(boxName);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int perRow = 3;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const text::FigureField& field = text::figureFields[i];
        auto* edit = new QLineEdit(defaultText(i), this);
        edit->setObjectName(fieldPrefix + QString::fromUtf8(field.column));
        edit->setAccessibleName(QString::fromStdString(text::variedFigureName(field.figure)));
        // The T_surr field starts empty, since its default text is empty, and shows its default
        // only as a placeholder.
        if (field.figure == model::Figure::T_surr)
            edit->setPlaceholderText(QString::fromUtf8(field.byDefault));
        auto* label = new QLabel(QString::fromStdString(text::figureCaption(field.figure)), this);
        label->setBuddy(edit);
        label->setToolTip(QString::fromStdString(text::variedFigureName(field.figure)));
        // Three label-and-edit pairs per row: field 4 goes to row 1, label in grid column 2 and
        // edit in column 3.
        const int row = static_cast<int>(i) / perRow;
        const int column = static_cast<int>(i) % perRow * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        // Only edit columns stretch, so labels keep their natural width.
        grid->setColumnStretch(column + 1, 1);
        fields_[i] = edit;
    }
    // The fields start hidden; the toggle from createToggle shows them.
    hide();
}

QToolButton* WallFields::createToggle(QWidget* parent, const QString& name)
{
    auto* toggle = new QToolButton(parent);
    toggle->setObjectName(name);
    toggle->setText(QStringLiteral("Wall an&d air"));
    toggle->setAccessibleName(QStringLiteral("Wall and air"));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setCheckable(true);
    toggle->setFocusPolicy(Qt::StrongFocus);
    // The fields come after their toggle as Tab goes.
    QWidget* before = toggle;
    for (QLineEdit* field : fields_) {
        QWidget::setTabOrder(before, field);
        before = field;
    }
    // Opening shows the fields and points the arrow down; closing hides them and points it right.
    connect(toggle, &QToolButton::toggled, this, [this, toggle](bool open) {
        setVisible(open);
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return toggle;
}

QComboBox* WallFields::createAnswerBox(QWidget* parent, const QString& name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(QStringLiteral("Answer"));
    // Names and tips are indexed alike, so item i gets tip i.
    for (std::size_t i = 0; i < text::studyAnswerNames.size(); ++i) {
        box->addItem(QString::fromUtf8(text::studyAnswerNames[i]));
        box->setItemData(static_cast<int>(i), QString::fromUtf8(text::studyAnswerTips[i]),
                         Qt::ToolTipRole);
    }
    box->setIconSize(QSize(0, 0));
    return box;
}

void WallFields::setVaried(std::initializer_list<std::optional<model::Figure>> varied)
{
    // Varied figures are disabled, since the study sets their values itself.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setEnabled(!among(i, varied));
}

bool WallFields::read(model::WallFigures& figures,
                      std::initializer_list<std::optional<model::Figure>> varied,
                      QString& problem) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const model::Figure figure = text::figureFields[i].figure;
        const QString typed = fields_[i]->text();
        // The default's text stands for the classic value to the bit, which 1.623e-5 is not.
        if (among(i, varied) || typed == defaultText(i))
            continue;
        // readEntry throws SolveAbort for text that is no number; the first bad field ends the
        // read with its sentence, and figures set before it stay set.
        try {
            figures.set(figure, model::readEntry(typed.toStdString()));
        } catch (const model::SolveAbort& abort) {
            problem = QString::fromStdString(text::figureTextSentence(figure, abort));
            return false;
        }
    }
    return true;
}

std::array<std::string, 9>
WallFields::changed(std::initializer_list<std::optional<model::Figure>> varied) const
{
    // Unchanged and varied figures stay as empty strings.
    std::array<std::string, 9> changed;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (!among(i, varied) && fields_[i]->text() != defaultText(i))
            changed[i] = fields_[i]->text().toStdString();
    return changed;
}

std::array<std::string, 9>
WallFields::texts(std::initializer_list<std::optional<model::Figure>> varied) const
{
    // Varied figures are left empty; every other field's text is kept, even when it is the
    // default.
    std::array<std::string, 9> texts;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (!among(i, varied))
            texts[i] = fields_[i]->text().toStdString();
    return texts;
}

QString WallFields::defaultText(std::size_t figure)
{
    const text::FigureField& field = text::figureFields[figure];
    // T_surr's default is the empty text, so an empty field counts as unchanged.
    return field.figure == model::Figure::T_surr ? QString() : QString::fromUtf8(field.byDefault);
}

} // namespace sweep

namespace sweep {

Range WallFields::defaultRange(std::size_t figure)
{
    // `figure` must be below the table's size; index 0 gives the range from "0.1" to "5".
    return figureRanges[figure];
}

} // namespace sweep
