#pragma once

#include <array>
#include <string>
#include <string_view>

namespace text {

// The inputs a sweep plot is for, the varied one (0 ambient, 1 emissivity, 2 inside) last:
// "ambient 25, inside 100, emissivity from 0 to 1". Texts as typed; an empty one as "(empty)".
std::string sweepInputs(int varied, std::string_view from, std::string_view to,
                        const std::array<std::string, 3>& fixed);

// The plot's title, on screen and in its exported pictures.
std::string sweepTitle(std::string_view inputs);

// Under a plot whose inputs are not those the controls hold now.
std::string stalePlotSentence(std::string_view inputs);

// Under the plot after Cancel: how far the compute came, and what the plot still shows
// (`inputs` empty when there was no plot yet).
std::string cancelledSentence(int done, int points, std::string_view inputs);

// Under the plot until the pointer rests on it.
std::string_view pointHint();

// Why a typed number of points is refused rather than cut to fit.
std::string pointsRefusedSentence(std::string_view typed, int fewest, int most);

// The same for any count a box takes, named as its caption names it ("Points", "Columns").
std::string countRefusedSentence(std::string_view name, std::string_view typed, int fewest,
                                 int most);

// The progress bar's text while a sweep is solved.
std::string sweepProgressText(int done, int points);

// The file name an export suggests, without its extension:
// "sweep-emissivity-0-1-ambient-25-inside-100". Characters a file name should not hold become
// "_".
std::string sweepFileName(int varied, std::string_view from, std::string_view to,
                          const std::array<std::string, 3>& fixed);

// A typed text as a piece of a file name: letters, digits, ".", "+" and "-" kept, anything
// else "_"; an empty one "empty".
std::string fileNamePiece(std::string_view typed);

// Where a sweep or a map shows how its compute ended, when a thread to solve its cases on could
// not be started, or memory for them ran out: no case of that compute is shown.
std::string_view noThreadSentence();
std::string_view noMemorySentence();

// Why an export was not written when the picture's encoder gives no reason of its own.
inline constexpr std::string_view pictureNotMade = "the picture could not be made";

// When an export's file is not written: "Could not write /tmp/a.csv: Permission denied.".
std::string exportWriteFailure(std::string_view path, std::string_view reason);

// When the sweep window's plugin cannot be loaded, with the loader's reason.
std::string sweepNotLoadedSentence(std::string_view reason);

} // namespace text
