#pragma once

#include <cstdint>

namespace kestrel
{

// The game's one source of chance: a PCG32 generator (O'Neill's "XSH RR" output on a 64-bit linear
// congruential state, one fixed stream). Everything the simulation draws comes from here, so two
// games seeded alike draw alike, and the whole generator is its 64-bit state, which can be read,
// compared and put back.
//
// Every helper uses exactly one draw, whatever its argument: the number of draws a call site makes
// never depends on the values it asks for.
class Random
{
public:
    // The game's generator: the components draw from it while the level is built and played, as
    // they reach the turn manager, and the checksum of a match reads its state.
    static Random& getInstance();

    // A generator of its own, seeded with 0, that leaves the game's sequence alone.
    Random() { seed(0); }

    // Starts the sequence that belongs to this seed.
    void seed(std::uint64_t seedValue);

    // The next 32 random bits.
    std::uint32_t next();
    // 0 up to (not including) n; 0 when n is not positive.
    int below(int n);
    // 0 up to (not including) 1.
    double fraction();

    std::uint64_t getState() const { return m_state; }
    // Puts back a state read with getState: the same draws follow.
    void setState(std::uint64_t state) { m_state = state; }

    // Stream 54, the one PCG32's published reference output is for, so that output checks this code.
    static constexpr std::uint64_t Increment = (54u << 1u) | 1u;

private:
    std::uint64_t m_state = 0;
};

} // namespace kestrel
