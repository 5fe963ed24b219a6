#pragma once

class QString;
class QWidget;

namespace app {

// The one line below the input panel that says why the last SOLVE failed.
void showFailure(QWidget& mainWindow, const QString& message);
void clearFailure(QWidget& mainWindow);

} // namespace app
