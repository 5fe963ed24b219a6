#pragma once

class QString;

namespace widgets {

// The windows' icon: at once the copy carried inside the program, and the icon
// theme's, when one is installed with the name `id`, as soon as the first window
// has been painted. Looking the theme up reads its index and folders, which costs
// about as much as drawing the whole window, so it waits until the window shows.
void setWindowIcons(const QString& id);

} // namespace widgets
