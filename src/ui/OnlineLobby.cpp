/*
 * Turns the online screen's buttons and address box into calls on the game's OnlineSession and
 * writes the session's state into a status label. attach stores the session, the fingerprint
 * source and the widgets; host and join build a fresh identity for each attempt and do nothing
 * while the session is busy. update, run each frame while the screen is shown, writes the waiting
 * message while hosting and otherwise the latest news, changing the label only when the news text
 * differs from the last one shown.
 */
#include "ui/OnlineLobby.h"

#include "core/GameOutput.h"
#include "core/GameVersion.h"
#include "gameplay/LevelCatalog.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/SimulationFiles.h"
#include "gui/EditBox.h"
#include "gui/Label.h"
#include "net/Address.h"
#include "tiled/MapParser.h"

#include <cctype>
#include <utility>

namespace kestrel
{
namespace
{

// This game as the other one sees it: its version, its level's files and name, and how its build
// computes.
net::GameIdentity thisGame(std::uint64_t fingerprint)
{
    // The current level file is parsed on every call to get the level's name.
    net::GameIdentity identity{gameVersion(), hashSimulationFiles(), fingerprint,
                               LevelCatalog::nameOf(*tiled::parseMap(levelFile())), nullptr};
    // A guest plays the host's level when one of its own levels is that level, file for file.
    identity.takeLevel = [](std::uint64_t hostLevel)
    {
        // Run when the host's level is known: the default folders are listed again, and the first
        // level that is not refused and whose files hash to the host's value becomes the level
        // file. Without one the result is false.
        for (const LevelCatalog::Level& level : LevelCatalog::list(LevelCatalog::defaultFolders()))
        {
            if (!level.isRefused() && hashSimulationFiles(level.file) == hostLevel)
            {
                setLevelFile(level.file);
                return true;
            }
        }
        return false;
    };
    return identity;
}

std::string sentence(std::string text)
{
    // The cast to unsigned char keeps toupper defined for bytes above 127. Example: "could not
    // connect" becomes "Could not connect".
    if (!text.empty())
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

void OnlineLobby::attach(gui::Gui& gui, net::OnlineSession& session, Fingerprint fingerprint)
{
    m_session = &session;
    m_fingerprint = std::move(fingerprint);
    m_status = gui.get("OnlineStatus");
    m_addressBox = gui.get("AddressBox");
    // Cleared so the first update after attaching shows the news even if it equals what the
    // previous visit showed.
    m_shownNews.clear();
}

void OnlineLobby::host(std::uint16_t port, std::uint32_t seed)
{
    // Without a session, or while one is active, a second press does nothing.
    if (!m_session || isBusy())
        return;
    m_hostAddresses.clear();
    for (const std::string& address : net::localAddresses())
        m_hostAddresses += (m_hostAddresses.empty() ? "" : ", ") + address;
    m_session->host(port, identity(), seed, net::OnlineSession::Clock::now());
}

void OnlineLobby::join(const std::string& typed)
{
    if (!m_session || isBusy())
        return;
    // Text without a port gets the session's default port.
    const auto address = net::parseAddress(typed, net::OnlineSession::DefaultPort);
    if (!address)
    {
        const std::string problem = "\"" + typed +
                                    "\" is not an address: type a name or an IPv4 address, "
                                    "and a port after a colon if it is not " +
                                    std::to_string(net::OnlineSession::DefaultPort);
        // The message goes to the game output as written and to the status label with a capital
        // first letter.
        GameOutput::online(problem);
        setStatus(sentence(problem));
        return;
    }
    m_session->join(address->host, address->port, identity(), net::OnlineSession::Clock::now());
}

net::GameIdentity OnlineLobby::identity() const
{
    // With no fingerprint source the identity carries 0.
    return thisGame(m_fingerprint ? m_fingerprint() : 0);
}

void OnlineLobby::cancel()
{
    if (m_session)
        m_session->leave();
}

std::string OnlineLobby::getTypedAddress() const
{
    const auto box = std::dynamic_pointer_cast<gui::EditBox>(m_addressBox);
    return box ? box->getText() : std::string();
}

void OnlineLobby::update(const std::string& news)
{
    if (!m_session)
        return;
    // While waiting the message is rewritten each frame and m_shownNews is not touched, so after
    // waiting ends only news that differs from the last shown news replaces the waiting text.
    if (m_session->getPhase() == net::OnlineSession::Phase::Waiting)
    {
        std::string text = "Waiting for a player on port " + std::to_string(m_session->getPort());
        if (!m_hostAddresses.empty())
            text += "\nThis machine: " + m_hostAddresses;
        setStatus(text);
        return;
    }
    if (news != m_shownNews)
    {
        m_shownNews = news;
        setStatus(sentence(news));
    }
}

void OnlineLobby::setStatus(const std::string& text)
{
    if (const auto label = std::dynamic_pointer_cast<gui::Label>(m_status))
        label->setText(text);
}

} // namespace kestrel
