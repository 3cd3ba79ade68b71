#include "core/Random.h"

namespace kestrel
{

namespace
{

constexpr std::uint64_t PcgMultiplier = 6364136223846793005ull;

} // namespace

Random& Random::getInstance()
{
    static Random instance;
    return instance;
}

void Random::seed(std::uint64_t seedValue)
{
    // PCG32's own seeding: one step from zero, add the seed, one more step.
    m_state = 0;
    next();
    m_state += seedValue;
    next();
}

std::uint32_t Random::next()
{
    const std::uint64_t old = m_state;
    m_state = old * PcgMultiplier + Increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::below(int n)
{
    const std::uint32_t bits = next();
    if (n <= 0)
    {
        return 0;
    }
    // The high half of the product: one draw, and a bias of at most n in 2^32.
    return static_cast<int>((static_cast<std::uint64_t>(bits) * static_cast<std::uint32_t>(n)) >> 32u);
}

double Random::fraction()
{
    return next() / 4294967296.0;
}

} // namespace kestrel
