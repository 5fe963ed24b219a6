#pragma once

#include "cli/fields.h"
#include "model/tolerance.h"
#include "model/units.h"
#include "model/wall_figures.h"
#include "rows/balance_row.h"
#include "rows/case_row.h"
#include "rows/tolerance_row.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The longest input line that is read, counting neither its line end (LF, or CRLF) nor
// the input's byte-order mark: 4 MiB. A longer line gives a row with an error and the next
// line is read as usual, so memory stays bounded.
inline constexpr std::size_t maxLineBytes = 4 * 1024 * 1024;

// Which answer the rows give: the classic iteration's, or the balance's for a wall and air.
struct Answer {
    bool balance = false;
    model::WallFigures figures; // the wall of every row but for the figures a row carries
    // With the balance answer: what these tolerances do to each figure, and with `interval`
    // the least and greatest over their box too.
    std::optional<model::Tolerances> tolerances;
    bool interval = false;
    // What the balance answer's entries, figure columns and figures are in; `figures` and
    // `tolerances` are in SI.
    model::UnitSystem units = model::UnitSystem::Si;
};

// The batch as a stream: input bytes in any pieces, one output row per case in order.
// The input may start with a UTF-8 byte-order mark. A line ends in LF or CRLF. A line that
// is empty or holds only spaces and tabs is blank and skipped, however long it is. The
// first line that is not blank may be a header that names the columns "ambient",
// "emissivity" and "inside", in any letter case, with blanks around the names, in any order
// and among other columns; the cases are then read from those columns, and every line must
// have as many fields as the header. A header that names one of them twice refuses the input.
// Under the balance answer, a header may also name figures of the wall and air (R, L, g,
// k_air, nu, Pr, T_surr, area, offset, in any letter case): each row takes them from its own
// fields, a field left empty keeping the batch's figure, and echoes them.
class Batch {
public:
    // Takes output in chunks; returns false when it cannot write them.
    using Sink = std::function<bool(std::string_view)>;

    Batch(rows::Format format, Sink sink, Answer answer = {});

    // Reads the next piece of input; false once the sink has failed or the input is refused.
    bool feed(std::string_view bytes);
    // Hands the sink the rows made so far, as before input that has to be waited for;
    // false once the sink has failed. The header goes out with the first row.
    bool flush();
    // Reads a last line without a line end and writes what is left, the header too when no
    // row came; false when the sink failed.
    bool finish();

    std::uint64_t cases() const { return cases_; }
    bool anyFailed() const { return failed_ != 0; }
    // The rows without an answer among cases().
    std::uint64_t failed() const { return failed_; }
    // Why the input is refused as a whole, before any row: empty while it is read.
    const std::string& refusal() const { return refusal_; }
    // After the sink failed having taken `taken` bytes of its last chunk: the whole rows
    // that reached it, and whether the bytes after them end inside a line.
    std::uint64_t rowsTaken(std::size_t taken) const;
    bool cutShort(std::size_t taken) const;

private:
    bool feedLines(std::string_view bytes);
    void take(std::string_view piece);
    void endLine();
    void trackBlanks(std::string_view bytes);
    void line(std::string_view text);
    void overlongRow();
    void appendHeader();
    void lineFault(std::string_view ambient, std::string_view emissivity, std::string_view inside,
                   std::string error);
    void writeRow();
    bool flushIfFull();

    rows::Format format_;
    Sink sink_;
    std::string out_;
    std::string head_;      // the input's first bytes while they may be a byte-order mark
    bool atStart_ = true;   // the first bytes have not yet shown whether they are a mark
    std::string pending_;   // the start of a line whose end has not arrived yet
    bool overlong_ = false; // the pending line is past maxLineBytes and is not kept
    bool overlongBlank_ =
        false;                // so far that line holds only spaces and tabs, and perhaps a last CR
    bool overlongCr_ = false; // its last byte so far is a CR
    bool headerChecked_ = false; // a line that is not blank has been read
    bool headerWritten_ = false; // the output's header is in out_ or out
    bool sinkFailed_ = false;
    std::uint64_t failed_ = 0;
    std::string refusal_;
    std::uint64_t rowsDelivered_ = 0;   // rows in the chunks the sink took whole
    std::vector<std::size_t> lineEnds_; // in out_: the end of each line, the header's too
    bool headerInOut_ = false;          // the first of lineEnds_ is the header's
    std::uint64_t lineNumber_ = 0;
    std::uint64_t cases_ = 0;
    Columns columns_; // where a line's inputs are, as the header says
    LineFields fields_;
    rows::CaseRow row_;
    Answer answer_;
    rows::BalanceRow balanceRow_;
    rows::ToleranceRow toleranceRow_;
    rows::FigureColumns carried_; // the figures the header names
};

// The exit status when standard output's reader went away (EPIPE).
inline constexpr int readerGone = 3;

// `wallheat --batch PATH` ("-" is standard input) and `wallheat --solve A E I`:
// rows on standard output; 0 when every case solved, 1 when one did not, 2 when the
// input cannot be opened or read or the output cannot be written, readerGone when its
// reader went away (each failure said on standard error).
int runBatch(const std::string& path, rows::Format format, const Answer& answer = {});
int runSolve(std::string_view ambient, std::string_view emissivity, std::string_view inside,
             rows::Format format, const Answer& answer = {});

} // namespace cli
