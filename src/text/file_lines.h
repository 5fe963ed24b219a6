#pragma once

#include <string>
#include <string_view>

// Why a file the program writes (a report, an export) was not written.
namespace text {

// What stands at a path that is neither a file to replace nor a pipe or device to write into.
enum class RefusedTarget {
    Folder,
    Socket,
    BlockDevice, // a disk or a partition: writing would destroy what it holds
    Other,       // a kind of node the program does not know
};

// "it is a folder", as a reason after "Could not write PATH: ".
std::string_view refusedReason(RefusedTarget target);

// A named pipe that no program has open for reading: written to, it would wait for ever.
inline constexpr std::string_view noPipeReader = "no program is reading from the pipe";

// Added to a failure's reason where a file stood at the path before and still does.
std::string keptReason(std::string_view reason);

// The device took fewer bytes than it was given, and said nothing of why.
std::string shortWriteReason(long long written, long long size);

} // namespace text
