/*
 * The shared base of the study panels: it builds the Compute button, the said line and the export
 * row (progress bar, Cancel, export buttons and Save report), and the panel's layout must call
 * these create functions before the other methods run, since those use the widgets they make. A 50
 * ms timer polls the RunningCompute while a job runs and shows progress only after a quiet delay.
 * The line under the controls shows a held sentence, or else the stale sentence when the screen no
 * longer matches the controls. Exports and the report go through file dialogs, and any write that
 * fails is shown in a warning.
 */
#include "sweep/study_panel.h"

#include "report/whole_file.h"

#include "model/entry.h"
#include "model/solve_abort.h"
#include "report/report_dialog.h"
#include "report/report_sheet.h"
#include "text/failures.h"
#include "text/report_text.h"
#include "text/sweep_lines.h"
#include "text/version.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

namespace sweep {

// readEntry throws SolveAbort for text that is not a number; the catch turns it into a sentence
// naming this bound, and `problem` is left untouched when the read succeeds.
std::optional<double> readBound(const QLineEdit& edit, std::string_view name, QString& problem)
{
    try {
        return model::readEntry(edit.text().toStdString());
    } catch (const model::SolveAbort& abort) {
        problem = QString::fromStdString(text::entryFailureSentence(name, abort));
        return std::nullopt;
    }
}

// `error` is filled only on failure, and only when the caller passes a pointer; the result is
// WholeFile's own ok flag.
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    const report::WholeFile written = report::writeWholeFile(path, bytes);
    if (!written && error)
        *error = written.reason;
    return written.ok;
}

bool writeBytes(const QString& path, const std::string& bytes, QString* error)
{
    return writeBytes(path, QByteArray::fromStdString(bytes), error);
}

// The PNG is encoded into memory first, so a failed encoding never creates or truncates the file
// at `path`.
bool writePicture(const QPixmap& picture, const QString& path, QString* error)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        if (error)
            *error = QString::fromUtf8(text::pictureNotMade);
        return false;
    }
    return writeBytes(path, png, error);
}

StudyPanel::StudyPanel(QWidget* parent, RunningCompute& job, QString names)
    : QWidget(parent), running_(job), names_(std::move(names))
{
}

// For example, names_ "map" and word "progress" give "mapProgress", while empty names_ give
// "progress" unchanged.
QString StudyPanel::name(const char* word) const
{
    QString plain = QString::fromLatin1(word);
    if (names_.isEmpty())
        return plain;
    plain[0] = plain[0].toUpper();
    return names_ + plain;
}

QPushButton* StudyPanel::createComputeButton()
{
    computeButton_ = new QPushButton(QStringLiteral("Compute"), this);
    computeButton_->setObjectName(name("compute"));
    connect(computeButton_, &QPushButton::clicked, this, &StudyPanel::compute);
    return computeButton_;
}

QLabel* StudyPanel::createSaidLine(const char* objectName)
{
    said_ = new QLabel(this);
    said_->setObjectName(QString::fromLatin1(objectName));
    said_->setWordWrap(true);
    said_->hide();
    return said_;
}

// Every export button starts disabled until enableExports. Each lambda captures `to` by value
// because the initializer_list's elements do not outlive this call.
QHBoxLayout* StudyPanel::createExportRow(std::initializer_list<Export> exports)
{
    // While a long compute runs, its progress and a way to stop it, where the exports begin.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(name("progress"));
    progress_->setMinimumWidth(260);
    progress_->hide();
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(name("cancel"));
    cancelButton_->hide();
    // Created stopped; only startPolling starts it, and stopJob stops it.
    poll_ = new QTimer(this);
    poll_->setInterval(50);
    auto* row = new QHBoxLayout;
    row->addWidget(progress_);
    row->addWidget(cancelButton_);
    row->addStretch(1);
    for (const Export& to : exports) {
        auto* button = new QPushButton(QString::fromUtf8(to.text), this);
        button->setObjectName(name(to.name));
        button->setEnabled(false);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, to] { exportTo(to); });
        exports_.push_back(button);
    }
    reportButton_ = new QPushButton(QStringLiteral("Save &report…"), this);
    reportButton_->setObjectName(name("saveReport"));
    reportButton_->setEnabled(false);
    row->addWidget(reportButton_);
    connect(cancelButton_, &QPushButton::clicked, this, &StudyPanel::cancel);
    connect(poll_, &QTimer::timeout, this, &StudyPanel::showProgress);
    connect(reportButton_, &QPushButton::clicked, this, [this] { saveReport(); });
    return row;
}

// The held sentence is cleared here, but showLine is not called, so the visible line changes only
// when a later call shows it again.
void StudyPanel::clearForCompute()
{
    stopJob();
    saying_.clear();
    QToolTip::hideText();
}

void StudyPanel::startPolling()
{
    poll_->start();
}

// Does nothing when no compute runs, so a stray Cancel never replaces the line with a cancelled
// sentence.
void StudyPanel::cancel()
{
    if (!running_.running())
        return;
    // How far it came once its threads stopped, then what was on screen.
    const int done = running_.stop();
    stopJob();
    say(QString::fromStdString(cancelledSentence(done, computingCases_)));
}

// Also runs from startCompute's finish callback before showResult, so the bar and Cancel are
// hidden before the result is shown.
void StudyPanel::stopJob()
{
    poll_->stop();
    progress_->hide();
    cancelButton_->hide();
    running_.stop();
}

void StudyPanel::showProgress()
{
    // Computes that end within quietMilliseconds never show the bar. The range is set on every
    // tick from computingCases_, so a new compute's count is always used.
    if (!running_.running() || running_.elapsed() < quietMilliseconds)
        return;
    const int done = running_.casesDone();
    progress_->setRange(0, computingCases_);
    progress_->setValue(done);
    progress_->setFormat(QString::fromStdString(progressText(done, computingCases_)));
    progress_->show();
    cancelButton_->show();
}

void StudyPanel::enableExports(bool any, bool report)
{
    for (QPushButton* button : exports_)
        button->setEnabled(any);
    reportButton_->setEnabled(report);
}

void StudyPanel::say(const QString& sentence)
{
    saying_ = sentence;
    showLine();
}

void StudyPanel::unsay()
{
    saying_.clear();
    showLine();
}

// A held sentence wins over the stale sentence. While stale, Compute becomes the default button,
// so Enter in a dialog-like parent triggers it.
void StudyPanel::showLine()
{
    const bool old = stale();
    QString line = saying_;
    if (line.isEmpty() && old)
        line = QString::fromStdString(staleSentence());
    said_->setText(line);
    said_->setVisible(!line.isEmpty());
    computeButton_->setDefault(old);
}

void StudyPanel::exportTo(const Export& to)
{
    const QString title = QString::fromUtf8(to.title);
    const QString path = QFileDialog::getSaveFileName(this, title,
                                                      suggestedFileName(
                                                          QString::fromLatin1(to.extension)),
                                                      QString::fromUtf8(to.filter));
    QString error;
    // An empty path means the dialog was dismissed, so nothing is written and no warning is shown.
    if (!path.isEmpty() && !to.write(path, &error))
        QMessageBox::warning(this, title,
                             QString::fromStdString(text::exportWriteFailure(path.toStdString(),
                                                                             error.toStdString())));
}

void StudyPanel::saveReport()
{
    // Checked here because saveReport is public and can be called directly, even while the button
    // is disabled.
    if (!reportButton_->isEnabled())
        return;
    const std::optional<report::ReportRequest> request =
        report::askForReport(this, suggestedFileName(QStringLiteral("pdf")));
    QString error;
    if (request && !writeReport(request->path, reportHeading(), request->details, &error))
        QMessageBox::warning(this, QString::fromUtf8(text::report::saveCaption), error);
}

QString StudyPanel::versionText()
{
    return QString::fromUtf8(text::programVersion);
}

bool StudyPanel::tell(const report::ReportWritten& written, QString* error)
{
    if (error)
        *error = written.error;
    return written.ok;
}

// Return and Enter are consumed and not passed to QWidget, so parent widgets never see them.
void StudyPanel::keyPressEvent(QKeyEvent* event)
{
    // Return in any field computes this panel's study, as in the main window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        compute();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The top-level window's title; subclasses may override it.
QString StudyPanel::reportHeading() const
{
    return window()->windowTitle();
}

} // namespace sweep
