/*
 * Swaps the stream's buffer for a string buffer on construction and swaps the old one back on
 * destruction; text, lines and clear read or reset that buffer.
 */
#include "support/OutputCapture.h"

namespace kestrel::test
{

OutputCapture::OutputCapture(std::ostream& stream)
    : m_stream(stream)
    , m_previous(stream.rdbuf(m_buffer.rdbuf()))
{
}

OutputCapture::~OutputCapture()
{
    m_stream.rdbuf(m_previous);
}

std::string OutputCapture::text() const
{
    return m_buffer.str();
}

std::vector<std::string> OutputCapture::lines() const
{
    std::vector<std::string> result;
    std::istringstream input(m_buffer.str());
    for (std::string line; std::getline(input, line);)
        result.push_back(line);
    return result;
}

void OutputCapture::clear()
{
    m_buffer.str({});
}

} // namespace kestrel::test
