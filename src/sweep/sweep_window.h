#pragma once

#include <QWidget>

class QKeyEvent;
class QTabWidget;

namespace sweep {

class MapPanel;
class SweepPanel;

// The second window: a sweep of one input and a map over two, each in a tab, and the keys
// that work in both.
class SweepWindow : public QWidget {
    Q_OBJECT

public:
    explicit SweepWindow(QWidget* parent = nullptr);

    // The inputs that stay fixed, as the main window's entries hold them.
    void setInputs(const QString& ambient, const QString& emissivity, const QString& inside);

    // The two modes: the sweep of one input and the map over two.
    SweepPanel* sweep() const { return sweep_; }
    MapPanel* map() const { return map_; }

    // The report of the mode shown, asked for with the report dialog.
    void saveReport();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    SweepPanel* sweep_ = nullptr;
    MapPanel* map_ = nullptr;
    QTabWidget* modes_ = nullptr;
};

} // namespace sweep
