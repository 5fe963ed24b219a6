/*
 * Gives the reasons that follow "Could not write PATH: " when a report or export is not written:
 * the kind of node at the path, a kept file, or a short write.
 */
#include "text/file_lines.h"

#include "text/counts.h"
#include "text/sweep_lines.h"

namespace text {

std::string_view refusedReason(RefusedTarget target)
{
    switch (target) {
    case RefusedTarget::Folder: return "it is a folder";
    case RefusedTarget::Socket: return "it is a socket, not a file";
    case RefusedTarget::BlockDevice:
        return "it is a block device (a disk or a partition), and writing would destroy what "
               "it holds";
    case RefusedTarget::Other: return "it is neither a file, a pipe nor a character device";
    }
    // Reached only for a value outside the four enumerators.
    return "it is not a file";
}

std::string keptReason(std::string_view reason)
{
    return std::string(reason) + "; the file already there is left as it was";
}

std::string shortWriteReason(long long written, long long size)
{
    // Both byte counts go through groupedCount.
    return "only " + groupedCount(written) + " of " + groupedCount(size) + " bytes reached it";
}

} // namespace text
