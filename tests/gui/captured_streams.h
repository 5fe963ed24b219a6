#pragma once

#include "process/output_stream.h"

#include <string>

// Everything the program writes to standard output and standard error while it lives.
class CapturedStreams {
public:
    CapturedStreams()
        : route_([this](const std::string& line) { out_ += line + '\n'; },
                 [this](const std::string& line) { err_ += line + '\n'; })
    {
    }
    CapturedStreams(const CapturedStreams&) = delete;
    CapturedStreams& operator=(const CapturedStreams&) = delete;

    std::string out() const { return out_; }
    std::string err() const { return err_; }
    // Forgets what was written so far.
    void clear()
    {
        out_.clear();
        err_.clear();
    }

private:
    std::string out_;
    std::string err_;
    process::LineRoute route_; // last, so that it is given back before the strings go
};
