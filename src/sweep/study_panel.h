#pragma once

#include "sweep/compute_job.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QByteArray;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPixmap;
class QProgressBar;
class QPushButton;
class QTimer;

namespace report {
struct ReportDetails;
struct ReportWritten;
} // namespace report

namespace sweep {

// Where a range of an input starts and ends until the user says otherwise.
struct Range {
    const char* from;
    const char* to;
};

// A bound of a range, read as an entry is read; nothing, with the sentence in `problem`, when
// it is not a number.
std::optional<double> readBound(const QLineEdit& edit, std::string_view name, QString& problem);

// Writes `bytes` to `path`; false, with the reason in `error`, when they are not all written.
bool writeBytes(const QString& path, const std::string& bytes, QString* error);
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error);
// Writes `picture` to `path` as PNG; false, with the reason, when it is not written.
bool writePicture(const QPixmap& picture, const QString& path, QString* error);

// What a sweep and a map do alike: compute off the window's thread with the progress and
// Cancel after the quiet delay, say when what is on screen is not of the controls, export
// and save a report of what is on screen.
class StudyPanel : public QWidget {
    Q_OBJECT

public:
    // Starts solving the cases the controls describe; a compute still running is dropped.
    virtual void compute() = 0;
    // Stops the compute that runs, keeping what is on screen.
    void cancel();
    bool computing() const { return running_.running(); }

    // The name an export suggests, of the inputs on screen, with `extension`.
    virtual QString suggestedFileName(const QString& extension) const = 0;
    // What the panel's report is headed: the window's title, or the map's own.
    virtual QString reportHeading() const;
    // The report of what is on screen, headed `heading`; false, with the reason, when none
    // is written.
    virtual bool writeReport(const QString& path, const QString& heading,
                             const report::ReportDetails& details,
                             QString* error = nullptr) const = 0;
    // The same, headed reportHeading(), asked for with the report dialog.
    void saveReport();

signals:
    // A compute finished and what it made is on screen.
    void computed();

protected:
    // A button of the export row: its object name and text, the title and filter of its file
    // dialog, the extension it suggests, and its writer.
    struct Export {
        const char* name;
        const char* text;
        const char* title;
        const char* extension;
        const char* filter;
        std::function<bool(const QString& path, QString* error)> write;
    };

    // `names` begins every object name the panel gives its parts ("map": "mapProgress"); none
    // for the plain "progress".
    StudyPanel(QWidget* parent, RunningCompute& job, QString names);

    // The parts, made where the panel's layout wants them.
    QPushButton* createComputeButton();
    QLabel* createSaidLine(const char* name);
    QHBoxLayout* createExportRow(std::initializer_list<Export> exports);

    // Drops the compute that runs and what was said about the last one.
    void clearForCompute();
    // Runs `work` over `cases` cases off the window's thread; once done, `take` keeps what it
    // made and the result is shown.
    template <typename Result>
    void startCompute(ComputeJob<Result>& job, int cases,
                      std::function<Result(studies::SweepProgress&)> work,
                      std::function<void(Result)> take)
    {
        computingCases_ = cases;
        job.start(this, std::move(work), [this, take = std::move(take)](Result result) {
            take(std::move(result));
            stopJob();
            showResult();
            emit computed();
        });
        startPolling();
    }
    void stopJob();

    // Enables the exports and the report for what is on screen, and says whether it is stale.
    void enableExports(bool any) { enableExports(any, any); }
    // The same with the report apart: there may be what to export but no report of it.
    void enableExports(bool any, bool report);
    void showLine();
    // Says `sentence` until the controls change or Compute.
    void say(const QString& sentence);
    void unsay();

    void keyPressEvent(QKeyEvent* event) override;

    // The version a report gives; whether `written` was, with its reason in `error` if not.
    static QString versionText();
    static bool tell(const report::ReportWritten& written, QString* error);

    // The panel's own: whether what is on screen is not of the controls, and the sentences.
    virtual bool stale() const = 0;
    virtual std::string staleSentence() const = 0;
    virtual std::string cancelledSentence(int done, int cases) const = 0;
    virtual std::string progressText(int done, int cases) const = 0;
    virtual void showResult() = 0;

    int workers_ = 1;
    std::string shownInputs_; // the inputs on screen in words, empty with none

private:
    QString name(const char* word) const;
    void startPolling();
    void showProgress();
    void exportTo(const Export& to);

    RunningCompute& running_;
    QString names_;
    QPushButton* computeButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* said_ = nullptr;
    std::vector<QPushButton*> exports_;
    QPushButton* reportButton_ = nullptr;
    QTimer* poll_ = nullptr;
    QString saying_; // after Cancel or a refused count, until the controls change or Compute
    int computingCases_ = 0; // of the compute that runs
};

} // namespace sweep
