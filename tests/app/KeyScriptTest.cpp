#include "app/KeyScript.h"

#include "support/OutputCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

using kestrel::KeyScript;
using kestrel::test::OutputCapture;

namespace
{

std::string describe(const std::vector<KeyScript::KeyChange>& changes)
{
    std::string text;
    for (const KeyScript::KeyChange& change : changes)
        text +=
            std::to_string(change.frame) + (change.pressed ? "+" : "-") + std::to_string(change.key) + " ";
    return text;
}

} // namespace

TEST(KeyScript, HandsOutEachFramesChangesOnceInFileOrder)
{
    KeyScript script;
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

    EXPECT_EQ(describe(script.takeChangesOfFrame(29)), "");
    EXPECT_EQ(describe(script.takeChangesOfFrame(30)), "30+" + std::to_string(sf::Keyboard::Space) + " 30-" +
                                                           std::to_string(sf::Keyboard::Space) + " ");
    EXPECT_EQ(describe(script.takeChangesOfFrame(30)), "");
    // A frame the game skipped over still gets its keys, late rather than never.
    EXPECT_EQ(describe(script.takeChangesOfFrame(400)),
              "340+" + std::to_string(sf::Keyboard::L) + " 386-" + std::to_string(sf::Keyboard::L) + " ");
    EXPECT_FALSE(script.isFinished());
    EXPECT_EQ(describe(script.takeChangesOfFrame(461)), "461+" + std::to_string(sf::Keyboard::K) + " ");
    EXPECT_TRUE(script.isFinished());
}

TEST(KeyScript, KnowsEveryLetterAndTheNamedKeys)
{
    KeyScript script;
    ASSERT_TRUE(script.loadFromString("0 press A\n0 press Z\n0 press Enter\n0 press Escape\n", "keys"));
    const std::vector<KeyScript::KeyChange> changes = script.takeChangesOfFrame(0);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].key, sf::Keyboard::A);
    EXPECT_EQ(changes[1].key, sf::Keyboard::Z);
    EXPECT_EQ(changes[2].key, sf::Keyboard::Enter);
    EXPECT_EQ(changes[3].key, sf::Keyboard::Escape);
    EXPECT_FALSE(script.getSeed().has_value());
}

TEST(KeyScript, RefusesAWrongLineWholeWithOneMessageNamingIt)
{
    struct BadScript
    {
        const char* text;
        const char* expectedMessage;
    };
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
    };
    for (const BadScript& bad : cases)
    {
        OutputCapture errors;
        KeyScript script;
        EXPECT_FALSE(script.loadFromString(bad.text, "match.keys")) << bad.text;
        const std::string message = errors.text();
        EXPECT_NE(message.find("Key script \"match.keys\" " + std::string(bad.expectedMessage)),
                  std::string::npos)
            << bad.text << " gave: " << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << bad.text;
        EXPECT_TRUE(script.isFinished()) << bad.text;
        EXPECT_FALSE(script.getSeed().has_value()) << bad.text;
    }
}

TEST(KeyScript, AFailedLoadLeavesNothingOfTheScriptBefore)
{
    KeyScript script;
    ASSERT_TRUE(script.loadFromString("seed 7\n5 press S\n", "good.keys"));

    OutputCapture errors;
    EXPECT_FALSE(script.loadFromFile("no/such/file.keys"));
    EXPECT_NE(errors.text().find("\"no/such/file.keys\""), std::string::npos) << errors.text();
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.getSeed().has_value());
}
