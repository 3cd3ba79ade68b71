/*
 * Parses a key script's text into a list of timed window events and hands them out by frame.
 * loadFromFile reads the whole file and passes it to loadFromString. That function splits each
 * line into words, turns it into the seed or into one keyboard or controller event through the
 * helpers above, and appends it to m_changes. Any bad line empties the whole script.
 * takeChangesOfFrame then walks m_changes from the cursor m_next, which rewind resets, so it
 * relies on the frames in m_changes never going down.
 */
#include "app/KeyScript.h"

#include "core/Report.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace kestrel
{
namespace
{

// Letters map by their offset from sf::Keyboard::A, since SFML numbers A to Z in a row: "C" gives
// A + 2. Lowercase letters and any other name give nothing.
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
    // The whole word must be a base-10 number. Trailing text ("12x" stops at 'x'), a leading '+'
    // or a value that does not fit Number is refused, and an empty word is refused too.
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

sf::Event keyEvent(sf::Keyboard::Key key, bool pressed)
{
    sf::Event event;
    event.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    // The alt, control, shift and system flags are all false, so scripted keys never carry
    // modifiers.
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

std::optional<sf::Joystick::Axis> axisByName(const std::string& name)
{
    if (name == "X")
        return sf::Joystick::X;
    if (name == "Y")
        return sf::Joystick::Y;
    if (name == "PovX")
        return sf::Joystick::PovX;
    if (name == "PovY")
        return sf::Joystick::PovY;
    return std::nullopt;
}

// "controller N connect|disconnect", "controller N press|release B", "controller N move AXIS P",
// as the words after the frame.
std::optional<sf::Event> controllerEvent(const std::vector<std::string>& words)
{
    // This is parsed before the size checks. When there is no second word it reads an empty word,
    // which numberOf refuses.
    const auto controller = numberOf<unsigned>(words.size() > 1 ? words[1] : "");
    // Controller numbers run from 0 to sf::Joystick::Count - 1, and words[2] is read only once
    // words.size() < 3 is ruled out. Each form below also needs its exact word count, so extra
    // words make the line invalid.
    if (words.empty() || words[0] != "controller" || !controller || *controller >= sf::Joystick::Count ||
        words.size() < 3)
        return std::nullopt;
    sf::Event event;
    const std::string& what = words[2];
    if ((what == "connect" || what == "disconnect") && words.size() == 3)
    {
        event.type = what == "connect" ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected;
        event.joystickConnect.joystickId = *controller;
        return event;
    }
    if ((what == "press" || what == "release") && words.size() == 4)
    {
        const auto button = numberOf<unsigned>(words[3]);
        if (!button || *button >= sf::Joystick::ButtonCount)
            return std::nullopt;
        event.type = what == "press" ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
        event.joystickButton = sf::Event::JoystickButtonEvent{*controller, *button};
        return event;
    }
    if (what == "move" && words.size() == 5)
    {
        const auto axis = axisByName(words[3]);
        const auto position = numberOf<int>(words[4]);
        // Positions are whole numbers from -100 to 100, SFML's axis range, passed on as float:
        // "move X -50" sets axis X to -50.0.
        if (!axis || !position || *position < -100 || *position > 100)
            return std::nullopt;
        event.type = sf::Event::JoystickMoved;
        event.joystickMove = sf::Event::JoystickMoveEvent{*controller, *axis, static_cast<float>(*position)};
        return event;
    }
    return std::nullopt;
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
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        // A line of only spaces gives no words and an empty first, which is skipped below as
        // blank.
        const std::string first = !words.empty() ? words[0] : "";
        const std::string second = words.size() > 1 ? words[1] : "";

        // Reports the line and clears the script, so on any error the result is false with no seed
        // and no changes. Good lines read earlier are dropped too.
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
            // A set m_seed means this is a second seed line, and a non-empty m_changes means a key
            // came first; both are refused.
            if (!seed || words.size() != 2 || m_seed || !m_changes.empty())
                return refuse("one \"seed <number>\" before any key");
            m_seed = seed;
            continue;
        }

        // The frame is parsed before the form is known and checked inside each branch, so each
        // form gives its own message.
        const auto frame = numberOf<std::uint64_t>(first);
        std::optional<sf::Event> event;
        if (second == "controller")
        {
            // controllerEvent gets the words after the frame, so its words[0] is "controller".
            event = controllerEvent(std::vector<std::string>(words.begin() + 1, words.end()));
            if (!frame || !event)
                return refuse(
                    "\"<frame> controller <0-7> connect\", \"... disconnect\", \"... press <0-31>\", "
                    "\"... release <0-31>\" or \"... move <X|Y|PovX|PovY> <-100 to 100>\"");
        }
        else
        {
            // The key is the third word. A missing one reads as empty, which keyByName refuses.
            const auto key = keyByName(words.size() > 2 ? words[2] : "");
            if (!frame || (second != "press" && second != "release") || !key || words.size() != 3)
                return refuse("\"<frame> press <key>\" or \"<frame> release <key>\"");
            event = keyEvent(*key, second == "press");
        }
        // Equal frames are allowed and keep file order. After "150 release S", a line at 120 is
        // refused and another at 150 is taken.
        if (!m_changes.empty() && *frame < m_changes.back().frame)
            return refuse("a frame no earlier than the line before");
        m_changes.push_back(Change{*frame, *event});
    }
    return true;
}

std::vector<KeyScript::Change> KeyScript::takeChangesOfFrame(std::uint64_t frame)
{
    std::vector<Change> changes;
    // Hands out every change up to and including frame, so changes of frames never asked for come
    // out with the next call: with changes at 5 and 7, asking for 10 returns both. m_next only
    // moves forward, so asking for the same frame twice gives nothing the second time.
    while (m_next < m_changes.size() && m_changes[m_next].frame <= frame)
    {
        changes.push_back(m_changes[m_next]);
        ++m_next;
    }
    return changes;
}

} // namespace kestrel
