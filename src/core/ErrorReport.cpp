/*
 * Formats one error line onto SFML's error stream, flushed by std::endl.
 */
#include "core/ErrorReport.h"

#include <SFML/System/Err.hpp>
#include <ostream>

namespace kestrel
{

void reportError(const char* file, int line, const std::string& message)
{
    sf::err() << file << " Line: " << line << " " << message << std::endl;
}

} // namespace kestrel
