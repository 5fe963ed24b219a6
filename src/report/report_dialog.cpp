/*
 * Shows Qt's save dialog with three added rows for the report's title, author and paper. The rows
 * are prefilled from dynamic properties on the application object. When the dialog is accepted,
 * the function returns the chosen path with those details and stores the details back for next
 * time.
 */
#include "report/report_dialog.h"

#include "text/report_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace report {

namespace {

// Kept on the application object, which the program and the sweep plugin share: the plugin's
// own copy of this code has no statics in common with the program's.
constexpr const char* titleKey = "wallheatReportTitle";
constexpr const char* authorKey = "wallheatReportAuthor";
constexpr const char* paperKey = "wallheatReportPaper";

// Gives an invalid QVariant when there is no application object or nothing has been stored under
// the key yet.
QVariant remembered(const char* key)
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->property(key) : QVariant();
}

void remember(const char* key, const QVariant& value)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(key, value);
}

} // namespace

std::optional<ReportRequest> askForReport(QWidget* parent, const QString& fileName)
{
    QFileDialog dialog(parent, QString::fromUtf8(text::report::saveCaption), QString(),
                       QString::fromUtf8(text::report::pdfFilter));
    dialog.setObjectName(QStringLiteral("reportDialog"));
    // Qt's own dialog, the one that takes rows of its own.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(fileName);

    auto* title = new QLineEdit(remembered(titleKey).toString(), &dialog);
    title->setObjectName(QStringLiteral("reportTitle"));
    auto* author = new QLineEdit(remembered(authorKey).toString(), &dialog);
    author->setObjectName(QStringLiteral("reportAuthor"));
    auto* paper = new QComboBox(&dialog);
    paper->setObjectName(QStringLiteral("reportPaper"));
    for (std::string_view name : text::report::paperNames)
        paper->addItem(QString::fromUtf8(name));
    const QVariant kept = remembered(paperKey);
    // With nothing kept yet, the paper starts as the locale's. The index is cast to and from
    // Paper, so paperNames must follow that enum's order.
    paper->setCurrentIndex(kept.isValid() ? kept.toInt() : static_cast<int>(localePaper()));

    // The rows go below the grid's last row. If the dialog's layout is not a QGridLayout, the rows
    // are not added and the fields keep their remembered values.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int first = grid->rowCount();
        const std::pair<std::string_view, QWidget*> rows[] = {{text::report::titleLabel, title},
                                                              {text::report::authorLabel, author},
                                                              {text::report::paperLabel, paper}};
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(QString::fromUtf8(rows[i].first), &dialog);
            label->setBuddy(rows[i].second);
            grid->addWidget(label, first + i, 0);
            grid->addWidget(rows[i].second, first + i, 1);
        }
    }
    // When the dialog is cancelled or no file is chosen, nothing is remembered.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    remember(titleKey, title->text());
    remember(authorKey, author->text());
    // The paper is stored as an index, which is what restores it at the top of this function.
    remember(paperKey, paper->currentIndex());
    return ReportRequest{dialog.selectedFiles().front(),
                         {title->text(), author->text(),
                          static_cast<Paper>(paper->currentIndex())}};
}

} // namespace report
