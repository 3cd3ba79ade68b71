#include "app/KeyScript.h"

#include "core/Report.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace kestrel
{
namespace
{

std::optional<sf::Keyboard::Key> keyByName(const std::string& name)
{
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (name[0] - 'A'));
    if (name == "Space")
        return sf::Keyboard::Space;
    if (name == "Enter")
        return sf::Keyboard::Enter;
    if (name == "Escape")
        return sf::Keyboard::Escape;
    return std::nullopt;
}

template<typename Number>
std::optional<Number> numberOf(const std::string& word)
{
    Number value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

bool KeyScript::loadFromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        *this = KeyScript();
        Report::errorStreamLine("Failed to read the key script \"", path, "\"");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return loadFromString(text.str(), path);
}

bool KeyScript::loadFromString(const std::string& text, const std::string& sourceName)
{
    *this = KeyScript();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        std::istringstream words(line);
        std::string first, second, third, extra;
        words >> first >> second >> third >> extra;

        const auto refuse = [&](const std::string& expected)
        {
            Report::errorStreamLine("Key script \"", sourceName, "\" line ", lineNumber, ": expected ",
                                    expected);
            *this = KeyScript();
            return false;
        };

        if (first.empty() || first[0] == '#')
            continue;
        if (first == "seed")
        {
            const auto seed = numberOf<unsigned>(second);
            if (!seed || !third.empty() || m_seed || !m_changes.empty())
                return refuse("one \"seed <number>\" before any key");
            m_seed = seed;
            continue;
        }

        const auto frame = numberOf<std::uint64_t>(first);
        const auto key = keyByName(third);
        if (!frame || (second != "press" && second != "release") || !key || !extra.empty())
            return refuse("\"<frame> press <key>\" or \"<frame> release <key>\"");
        if (!m_changes.empty() && *frame < m_changes.back().frame)
            return refuse("a frame no earlier than the line before");
        m_changes.push_back(KeyChange{*frame, *key, second == "press"});
    }
    return true;
}

std::vector<KeyScript::KeyChange> KeyScript::takeChangesOfFrame(std::uint64_t frame)
{
    std::vector<KeyChange> changes;
    while (m_next < m_changes.size() && m_changes[m_next].frame <= frame)
    {
        changes.push_back(m_changes[m_next]);
        ++m_next;
    }
    return changes;
}

} // namespace kestrel
