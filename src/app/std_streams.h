#pragma once

namespace app {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so no file
// or display connection opened later takes their place, and ignores SIGPIPE, so
// a reader that went away makes a write fail instead of ending the program.
// Call it first in main().
void secureStandardStreams();

} // namespace app
