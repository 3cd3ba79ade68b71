/*
 * Binds Report's message kinds to their streams: SFML's sf::err() for errors, std::cerr and
 * std::cout for plain lines.
 */
#include "core/Report.h"

#include <SFML/System/Err.hpp>
#include <iostream>

namespace kestrel
{

std::ostream& Report::errorStream()
{
    return sf::err();
}

std::ostream& Report::standardError()
{
    return std::cerr;
}

std::ostream& Report::standardOutput()
{
    return std::cout;
}

void Report::error(const char* file, int line, const std::string& message)
{
    writeLine(errorStream(), file, " Line: ", line, " ", message);
}

} // namespace kestrel
