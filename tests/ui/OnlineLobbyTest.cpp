/*
 * Tests OnlineLobby, which drives a net::OnlineSession from the OnlineStatus label and AddressBox
 * edit box of a small form. host, join and cancel move the session between phases, and update
 * turns the status text it is given into the label's text. attach must come after the form is
 * loaded, since the lobby looks the widgets up by name, and it takes the session and a callback
 * that here always returns 7.
 */
#include "ui/OnlineLobby.h"

#include "gui/EditBox.h"
#include "gui/Gui.h"
#include "gui/Label.h"
#include "support/OutputCapture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace kestrel
{
namespace
{

using Phase = net::OnlineSession::Phase;

class OnlineLobbyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gui.setSize({1920, 1080});
        ASSERT_TRUE(gui.loadWidgetsFromString("Label.OnlineStatus { Size = (700, 160); }\n"
                                              "EditBox.AddressBox { Size = (370, 84); }"));
        lobby.attach(gui, session, [] { return std::uint64_t{7}; });
    }

    std::string status() const { return gui.get<gui::Label>("OnlineStatus")->getText(); }
    void type(const std::string& text) { gui.get<gui::EditBox>("AddressBox")->setText(text); }

    gui::Gui gui;
    net::OnlineSession session;
    OnlineLobby lobby;
};

TEST_F(OnlineLobbyTest, HostingShowsThePortItWaitsOn)
{
    // Hosting puts the session in Waiting at once, before any player joins.
    lobby.host(47101, 5);
    ASSERT_EQ(session.getPhase(), Phase::Waiting);
    // update gets the session's lower-case status, and the label shows it starting with a capital.
    lobby.update("waiting for a player on port 47101");
    // rfind(text, 0) == 0 only checks the start, so the label may say more after the port.
    EXPECT_EQ(status().rfind("Waiting for a player on port 47101", 0), 0u) << status();
    EXPECT_TRUE(lobby.isBusy());

    // cancel returns the session to Idle.
    lobby.cancel();
    EXPECT_EQ(session.getPhase(), Phase::Idle);
    lobby.update("cancelled");
    EXPECT_EQ(status(), "Cancelled");
}

TEST_F(OnlineLobbyTest, JoinsTheTypedAddress)
{
    // The typed text has spaces around it, and joining still reaches Connecting.
    type(" 127.0.0.1:47102 ");
    lobby.join(lobby.getTypedAddress());
    EXPECT_EQ(session.getPhase(), Phase::Connecting);
    lobby.update("connecting to 127.0.0.1:47102");
    EXPECT_EQ(status(), "Connecting to 127.0.0.1:47102");
    // A second press while connecting starts nothing new.
    lobby.join("elsewhere");
    // The session is still connecting, not sent to "elsewhere".
    EXPECT_EQ(session.getPhase(), Phase::Connecting);
}

TEST_F(OnlineLobbyTest, AWrongAddressIsSaidAndNothingStarts)
{
    // The refusal is also printed to std::cout, captured here to check its wording.
    const test::OutputCapture output(std::cout);
    type("my friend's pc");
    lobby.join(lobby.getTypedAddress());
    // An address that cannot be read leaves the session Idle.
    EXPECT_EQ(session.getPhase(), Phase::Idle);
    EXPECT_EQ(status().rfind("\"my friend's pc\" is not an address", 0), 0u) << status();
    EXPECT_EQ(output.text().rfind(
                  "Online: \"my friend's pc\" is not an address: type a name or an IPv4 address", 0),
              0u)
        << output.text();
}

} // namespace
} // namespace kestrel
