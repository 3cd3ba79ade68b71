#pragma once

#include <SFML/System/Err.hpp>
#include <sstream>
#include <streambuf>
#include <string>

namespace kestrel::test
{

// Redirects sf::err() into a string for the lifetime of the object.
class SfErrCapture
{
public:
    SfErrCapture() : m_previous(sf::err().rdbuf(m_buffer.rdbuf())) {}
    ~SfErrCapture() { sf::err().rdbuf(m_previous); }

    SfErrCapture(const SfErrCapture&) = delete;
    SfErrCapture& operator=(const SfErrCapture&) = delete;

    std::string text() const { return m_buffer.str(); }
    void clear() { m_buffer.str({}); }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

} // namespace kestrel::test
