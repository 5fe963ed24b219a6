#pragma once

namespace process {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so no file
// or display connection opened later takes their place, and ignores SIGPIPE, so
// a reader that went away makes a write fail instead of ending the program.
// Call it first in main(). Says which of the three were closed.
struct ClosedStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};
ClosedStreams secureStandardStreams();

} // namespace process
