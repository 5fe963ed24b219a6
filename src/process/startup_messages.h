#pragma once

namespace process {

// Until the platform is up, Qt's messages are held back; a fatal one (a display
// that cannot be opened, a platform plugin that cannot load) ends the program
// with one line on standard error that names the display and what to try, exit
// status 1 and no core dump. Call it before constructing the application.
void holdStartupMessages();

// The platform is up: the held messages go out, later ones as Qt writes them.
void releaseStartupMessages();

} // namespace process
