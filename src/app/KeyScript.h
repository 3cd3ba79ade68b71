#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrel
{

// Keys and controllers to work at given frames, read from a text file, so that a whole match can be
// played again exactly: while a script plays, every frame advances the game by 1/60 s and the
// random generator starts from the script's seed. One entry per line:
//
//   seed 3                        the random generator's seed (once, before any key)
//   120 press S                   at frame 120 (the first frame is 0), the key goes down
//   150 release S                 and up again
//   0 controller 0 connect        controller 0 is plugged in (0 to 7)
//   130 controller 0 press 1      its button 1 goes down (0 to 31)
//   140 controller 0 release 1    and up again
//   150 controller 0 move PovY 100  an axis (X, Y, PovX, PovY) moves to -100 to 100
//   200 controller 0 disconnect   and it is unplugged
//
// Frames never go back. Blank lines and lines starting with '#' are skipped. Keys are the letters
// A to Z, Space, Enter and Escape. Each entry becomes the window event a real key or controller
// would give.
//
// Given with --host or --join, a script plays this game's side of an online match instead: its
// frames are the match's steps (0 is the first), its keys of either layout drive this game's player,
// and a host's seed is the match's.
class KeyScript
{
public:
    struct Change
    {
        std::uint64_t frame = 0;
        sf::Event event{};
    };

    // False, with one line on sf::err() naming the file, the line and what was expected, when the
    // file cannot be read or holds a line that is not an entry; the script is then empty.
    bool loadFromFile(const std::string& path);
    bool loadFromString(const std::string& text, const std::string& sourceName);

    std::optional<unsigned> getSeed() const { return m_seed; }
    // The changes of one frame, in file order; frames are asked for in increasing order.
    std::vector<Change> takeChangesOfFrame(std::uint64_t frame);
    bool isFinished() const { return m_next >= m_changes.size(); }
    // Hands the changes out again from the first.
    void rewind() { m_next = 0; }

private:
    std::optional<unsigned> m_seed;
    std::vector<Change> m_changes;
    std::size_t m_next = 0;
};

} // namespace kestrel
