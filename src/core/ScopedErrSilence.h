#pragma once

#include "core/Report.h"

#include <ostream>
#include <streambuf>

namespace kestrel
{

// Swallows what SFML writes to sf::err() (Report::errorStream()) while it lives, so that a failed load
// shows only the game's own message instead of SFML's line followed by ours. Given another stream, it
// silences that one instead. Main thread only.
class ScopedErrSilence
{
public:
    explicit ScopedErrSilence(std::ostream& stream = Report::errorStream())
        : m_stream(stream)
        , m_previous(stream.rdbuf(&m_discard))
    {
    }
    ~ScopedErrSilence() { m_stream.rdbuf(m_previous); }

    ScopedErrSilence(const ScopedErrSilence&) = delete;
    ScopedErrSilence& operator=(const ScopedErrSilence&) = delete;

private:
    // A stream buffer that accepts every character and keeps none.
    class DiscardBuffer : public std::streambuf
    {
    protected:
        int_type overflow(int_type character) override { return traits_type::not_eof(character); }
    };

    DiscardBuffer m_discard;
    std::ostream& m_stream;
    std::streambuf* m_previous;
};

} // namespace kestrel
