#pragma once

#include "gui/Gui.h"
#include "net/OnlineSession.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kestrel
{

// The menu's "Play online" screen: hosting, joining an address typed in its edit box, and what the
// connection is doing meanwhile in its status line. The session itself belongs to the game.
class OnlineLobby
{
public:
    // This build's simulation fingerprint (gameplay/SimulationFingerprint.h), asked for at each
    // hosting or joining.
    using Fingerprint = std::function<std::uint64_t()>;

    // The screen's widgets, found by name in the menu's form; missing ones are simply not used.
    void attach(gui::Gui& gui, net::OnlineSession& session, Fingerprint fingerprint);

    void host(std::uint16_t port, std::uint32_t seed);
    // The address as typed, "ADDRESS" or "ADDRESS:PORT"; a wrong one is said so and nothing starts.
    void join(const std::string& typed);
    // Escape or Back: stops waiting or connecting.
    void cancel();
    // Shows where the session stands: the news given, or while hosting, the port and this
    // machine's addresses.
    void update(const std::string& news);

    // What the player typed into the address box.
    std::string getTypedAddress() const;
    bool isBusy() const { return m_session && m_session->isActive(); }

private:
    void setStatus(const std::string& text);

    // The game as the other one must see it: version, files and fingerprint.
    net::GameIdentity identity() const;

    net::OnlineSession* m_session = nullptr;
    Fingerprint m_fingerprint;
    gui::Widget::Ptr m_status;
    gui::Widget::Ptr m_addressBox;
    std::string m_shownNews;
    std::string m_hostAddresses;
};

} // namespace kestrel
