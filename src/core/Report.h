#pragma once

#include <ostream>
#include <string>

namespace kestrel
{

// The one way the game's code writes a message. Each kind of message has its stream here, so a
// test that redirects one stream, or the error-stream silencer, sees every message of that kind.
// The lines on standard output are named one by one in GameOutput.
class Report
{
public:
    Report() = delete;

    // SFML's error stream, sf::err(): error reports and load or initialisation failures.
    static std::ostream& errorStream();

    // The error report: the source file path, " Line: ", the line number, a blank, the message
    // and std::endl, on sf::err().
    static void error(const char* file, int line, const std::string& message);

    // One plain line on sf::err(): the parts as operator<< writes them, then std::endl.
    template<typename... Parts>
    static void errorStreamLine(const Parts&... parts)
    {
        writeLine(errorStream(), parts...);
    }

    // One plain line on standard error, written the same way.
    template<typename... Parts>
    static void standardErrorLine(const Parts&... parts)
    {
        writeLine(standardError(), parts...);
    }

private:
    friend class GameOutput;

    static std::ostream& standardError();
    static std::ostream& standardOutput();

    template<typename... Parts>
    static void writeLine(std::ostream& stream, const Parts&... parts)
    {
        (stream << ... << parts) << std::endl;
    }
};

} // namespace kestrel

// Reports `message` with the file and line of the call site.
#define KESTREL_REPORT_ERROR(message) ::kestrel::Report::error(__FILE__, __LINE__, (message))
