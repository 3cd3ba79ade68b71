#pragma once

#include <string>

namespace kestrel
{

// Writes one error report in the engine's format to sf::err():
// the source file path, " Line: ", the line number, a blank, the message and std::endl.
void reportError(const char* file, int line, const std::string& message);

} // namespace kestrel

// Reports `message` with the file and line of the call site.
#define KESTREL_REPORT_ERROR(message) ::kestrel::reportError(__FILE__, __LINE__, (message))
