#pragma once

#include <SFML/System/Time.hpp>
#include <chrono>

namespace kestrel::gui
{

// A length of time given as whole milliseconds, a std::chrono duration or an sf::Time, so that
// callers can write showWithEffect(type, 200) as they would with any of the three.
class Duration
{
public:
    Duration() = default;
    Duration(int milliseconds) : m_time(sf::milliseconds(milliseconds)) {}
    Duration(sf::Time time) : m_time(time) {}
    template<typename Rep, typename Period>
    Duration(std::chrono::duration<Rep, Period> duration)
        : m_time(sf::microseconds(std::chrono::duration_cast<std::chrono::microseconds>(duration).count()))
    {
    }

    sf::Time asTime() const { return m_time; }
    float asSeconds() const { return m_time.asSeconds(); }

private:
    sf::Time m_time;
};

} // namespace kestrel::gui
