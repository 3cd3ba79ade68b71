#pragma once

#include <SFML/System/Err.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::test
{

// Redirects a stream (sf::err() by default, std::cout, std::cerr) into a string while it lives.
class OutputCapture
{
public:
    explicit OutputCapture(std::ostream& stream = sf::err());
    ~OutputCapture();

    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    std::string text() const;
    std::vector<std::string> lines() const;
    void clear();

private:
    std::ostream& m_stream;
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

} // namespace kestrel::test
