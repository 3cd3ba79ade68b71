/*
 * Tests KeyScript, which loads a line-based text of frame-stamped key and controller changes, plus
 * an optional seed, and hands the changes out frame by frame. The describe helper flattens one
 * frame's changes into a short string, so a whole frame can be checked in one assertion. The tests
 * cover comments, blank lines, CRLF endings and extra spaces. They also check that changes of
 * skipped frames are caught up, that key and controller lines become SFML events, that every
 * malformed line gives one message, and that a failed load keeps nothing of an earlier script.
 */
#include "app/KeyScript.h"

#include "support/OutputCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

using kestrel::KeyScript;
using kestrel::test::OutputCapture;

namespace
{

// "frame+key" for a key going down, "frame-key" for one going up, each followed by a blank; "frame?"
// for any other event.
std::string describe(const std::vector<KeyScript::Change>& changes)
{
    std::string text;
    for (const KeyScript::Change& change : changes)
    {
        const sf::Event& event = change.event;
        text += std::to_string(change.frame);
        // Only key events carry a key code; any other event kind prints "?" because reading
        // event.key from a different member of the sf::Event union would be meaningless.
        if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased)
            text += (event.type == sf::Event::KeyPressed ? "+" : "-") + std::to_string(event.key.code);
        else
            text += "?";
        // Each change ends with a blank, so a non-empty result always ends in a space and the
        // expected strings do too; an empty vector gives "".
        text += " ";
    }
    return text;
}

} // namespace

TEST(KeyScript, HandsOutEachFramesChangesOnceInFileOrder)
{
    KeyScript script;
    // The text mixes a comment line, a CRLF ending, a blank line, leading and repeated spaces, and
    // a last line without a newline; the load must still succeed.
    ASSERT_TRUE(script.loadFromString("# a throw\n"
                                      "seed 3\r\n"
                                      "\n"
                                      "  30 press Space\n"
                                      "30 release Space\n"
                                      "340 press L\n"
                                      "386   release   L\n"
                                      "461 press K",
                                      "throw.keys"));
    ASSERT_TRUE(script.getSeed().has_value());
    EXPECT_EQ(*script.getSeed(), 3u);

    // Frame 29 comes before the first change at 30, so nothing is due yet.
    EXPECT_EQ(describe(script.takeChangesOfFrame(29)), "");
    // Both frame-30 changes come back together, press before release, in file order.
    EXPECT_EQ(describe(script.takeChangesOfFrame(30)), "30+" + std::to_string(sf::Keyboard::Space) + " 30-" +
                                                           std::to_string(sf::Keyboard::Space) + " ");
    // Asking for frame 30 again yields nothing, because each change is handed out once.
    EXPECT_EQ(describe(script.takeChangesOfFrame(30)), "");
    // A frame the game skipped over still gets its keys, late rather than never.
    EXPECT_EQ(describe(script.takeChangesOfFrame(400)),
              "340+" + std::to_string(sf::Keyboard::L) + " 386-" + std::to_string(sf::Keyboard::L) + " ");
    // The change at 461 is still pending after frame 400 was taken, so the script is not finished.
    EXPECT_FALSE(script.isFinished());
    EXPECT_EQ(describe(script.takeChangesOfFrame(461)), "461+" + std::to_string(sf::Keyboard::K) + " ");
    // The script is finished only once its last change has been taken.
    EXPECT_TRUE(script.isFinished());
}

TEST(KeyScript, KnowsEveryLetterAndTheNamedKeys)
{
    KeyScript script;
    // All four changes share frame 0, and the indices below check that they keep file order.
    ASSERT_TRUE(script.loadFromString("0 press A\n0 press Z\n0 press Enter\n0 press Escape\n", "keys"));
    const std::vector<KeyScript::Change> changes = script.takeChangesOfFrame(0);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].event.key.code, sf::Keyboard::A);
    EXPECT_EQ(changes[1].event.key.code, sf::Keyboard::Z);
    EXPECT_EQ(changes[2].event.key.code, sf::Keyboard::Enter);
    EXPECT_EQ(changes[3].event.key.code, sf::Keyboard::Escape);
    // Without a seed line, getSeed stays empty.
    EXPECT_FALSE(script.getSeed().has_value());
}

TEST(KeyScript, ControllerLinesBecomeTheEventsARealControllerGives)
{
    KeyScript script;
    // Controller ids and button numbers are tried at both ends of what is accepted (0 and 7, 0 and
    // 31); axis positions go up to magnitude 100.
    ASSERT_TRUE(script.loadFromString("0 controller 0 connect\n"
                                      "1 press S\n"
                                      "2 controller 7 press 31\n"
                                      "3 controller 7 release 0\n"
                                      "4 controller 1 move PovY -100\n"
                                      "4 controller 1 move X 55\n"
                                      "5 controller 0 disconnect\n",
                                      "pads.keys"));
    // Taking frame 5 gathers every change from frames 0 through 5, which makes seven.
    const std::vector<KeyScript::Change> changes = script.takeChangesOfFrame(5);
    ASSERT_EQ(changes.size(), 7u);
    EXPECT_EQ(changes[0].event.type, sf::Event::JoystickConnected);
    EXPECT_EQ(changes[0].event.joystickConnect.joystickId, 0u);
    // A key line between controller lines keeps its place in file order.
    EXPECT_EQ(changes[1].event.type, sf::Event::KeyPressed);
    EXPECT_EQ(changes[2].event.type, sf::Event::JoystickButtonPressed);
    EXPECT_EQ(changes[2].event.joystickButton.joystickId, 7u);
    EXPECT_EQ(changes[2].event.joystickButton.button, 31u);
    EXPECT_EQ(changes[3].event.type, sf::Event::JoystickButtonReleased);
    EXPECT_EQ(changes[3].event.joystickButton.button, 0u);
    EXPECT_EQ(changes[4].event.type, sf::Event::JoystickMoved);
    EXPECT_EQ(changes[4].event.joystickMove.axis, sf::Joystick::PovY);
    EXPECT_EQ(changes[4].event.joystickMove.position, -100.f);
    EXPECT_EQ(changes[5].event.joystickMove.axis, sf::Joystick::X);
    EXPECT_EQ(changes[5].event.joystickMove.position, 55.f);
    EXPECT_EQ(changes[6].event.type, sf::Event::JoystickDisconnected);
}

TEST(KeyScript, RefusesAWrongLineWholeWithOneMessageNamingIt)
{
    struct BadScript
    {
        const char* text;
        const char* expectedMessage;
    };
    // The message depends on the line's second word, not on which part is wrong. Key lines with a
    // lowercase letter, an unknown name such as Tab, a negative, suffixed or overlong frame, a
    // missing key or an extra word all give the key-line message. Every faulty controller line,
    // such as id 8, button 32, axis Z or position 101, gives the one controller message, even "x
    // controller ...".
    const BadScript cases[] = {
        {"10 press Q\n10 hold Q\n", "line 2: expected \"<frame> press <key>\""},
        {"10 press q\n", "line 1: expected \"<frame> press <key>\""},
        {"10 press Tab\n", "line 1: expected \"<frame> press <key>\""},
        {"-1 press A\n", "line 1: expected \"<frame> press <key>\""},
        {"10x press A\n", "line 1: expected \"<frame> press <key>\""},
        {"10 press A now\n", "line 1: expected \"<frame> press <key>\""},
        {"10 press\n", "line 1: expected \"<frame> press <key>\""},
        {"99999999999999999999999 press A\n", "line 1: expected \"<frame> press <key>\""},
        {"20 press A\n10 release A\n", "line 2: expected a frame no earlier than the line before"},
        {"10 press A\nseed 3\n", "line 2: expected one \"seed <number>\" before any key"},
        {"seed 3\nseed 4\n", "line 2: expected one \"seed <number>\" before any key"},
        {"seed\n", "line 1: expected one \"seed <number>\""},
        {"seed -3\n", "line 1: expected one \"seed <number>\""},
        {"seed 3 4\n", "line 1: expected one \"seed <number>\""},
        {"5 controller 8 connect\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"5 controller 0 press 32\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"5 controller 0 press\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"5 controller 0 connect now\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"5 controller 0 move Z 10\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"5 controller 0 move X 101\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"5 controller -1 connect\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"5 controller 0 plug\n", "line 1: expected \"<frame> controller <0-7> connect\""},
        {"x controller 0 connect\n", "line 1: expected \"<frame> controller <0-7> connect\""},
    };
    for (const BadScript& bad : cases)
    {
        // A fresh capture per case means the line count below sees only this case's output.
        OutputCapture errors;
        KeyScript script;
        EXPECT_FALSE(script.loadFromString(bad.text, "match.keys")) << bad.text;
        const std::string message = errors.text();
        EXPECT_NE(message.find("Key script \"match.keys\" " + std::string(bad.expectedMessage)),
                  std::string::npos)
            << bad.text << " gave: " << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << bad.text;
        // Nothing from the good lines before the bad one survives: no changes and no seed.
        EXPECT_TRUE(script.isFinished()) << bad.text;
        EXPECT_FALSE(script.getSeed().has_value()) << bad.text;
    }
}

TEST(KeyScript, AFailedLoadLeavesNothingOfTheScriptBefore)
{
    KeyScript script;
    // A good script is loaded first, so the failed load below has something to discard.
    ASSERT_TRUE(script.loadFromString("seed 7\n5 press S\n", "good.keys"));

    OutputCapture errors;
    // The file does not exist; the message names its path in quotes.
    EXPECT_FALSE(script.loadFromFile("no/such/file.keys"));
    EXPECT_NE(errors.text().find("\"no/such/file.keys\""), std::string::npos) << errors.text();
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.getSeed().has_value());
}
