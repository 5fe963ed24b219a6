/*
 * Turns the entries' UTF-8 captions and names into QStrings; numbers outside 1 to 3 get an empty
 * caption.
 */
#include "app/entries.h"

#include "cli/abort_text.h"

namespace app {

QString entryCaption(int entry)
{
    return entry >= 1 && entry <= 3 ? QString::fromUtf8(entryCaptions[entry - 1]) : QString();
}

QString entryName(int entry)
{
    return QString::fromUtf8(cli::entryName(entry));
}

} // namespace app
