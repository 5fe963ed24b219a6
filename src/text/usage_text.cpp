#include "text/usage_text.h"

namespace text::usage {

std::string unexpectedArgument(std::string_view argument)
{
    return "Unexpected argument: " + std::string(argument) + '.';
}

std::string givenTwice(std::string_view option)
{
    return "--" + std::string(option) + " is given more than once.";
}

std::string onlyWithReport(std::string_view option)
{
    return "--" + std::string(option) + " applies only to --report.";
}

std::string unknownFormat(std::string_view format)
{
    return "Unknown format \"" + std::string(format) + "\": use csv, tsv or json.";
}

std::string unknownPaper(std::string_view paper)
{
    return "Unknown paper \"" + std::string(paper) + "\": use a4 or letter.";
}

} // namespace text::usage
