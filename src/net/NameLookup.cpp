/*
 * Looks up the IPv4 address of a host name without blocking the caller. start answers dotted
 * numbers at once and otherwise runs the resolver on a detached thread. That thread writes into a
 * Shared block under its mutex, and poll copies the answer out once done is set. cancel drops this
 * side's pointer to the block, while the thread's own copy keeps the block alive until the thread
 * writes into it and ends.
 */
#include "net/NameLookup.h"

#include <array>
#include <enet/enet.h>
#include <mutex>
#include <thread>
#include <utility>

namespace kestrel::net
{

// What the lookup's thread hands over; it outlives the lookup when that is cancelled first.
struct NameLookup::Shared
{
    std::mutex mutex;
    bool done = false;
    std::optional<std::string> address;
};

std::optional<std::string> NameLookup::resolve(const std::string& name)
{
    ENetAddress address{};
    // The name is first turned into an address, which may ask a name server. The address is then
    // written back as dotted text, so a name and a numeric address come out in the same form.
    if (enet_address_set_host(&address, name.c_str()) != 0)
        return std::nullopt;
    std::array<char, 64> text{};
    if (enet_address_get_host_ip(&address, text.data(), text.size()) != 0)
        return std::nullopt;
    return std::string(text.data());
}

void NameLookup::start(const std::string& name, Resolver resolver)
{
    // Any earlier lookup is forgotten first, so its thread's answer can never be taken as this
    // one's.
    cancel();
    // Dotted numbers need no name server.
    ENetAddress numeric{};
    // A name that parses as a numeric address skips the thread entirely: getStatus is Found as
    // soon as start returns.
    if (enet_address_set_host_ip(&numeric, name.c_str()) == 0)
    {
        m_address = name;
        m_status = Status::Found;
        return;
    }
    m_shared = std::make_shared<Shared>();
    m_status = Status::Looking;
    // The lambda holds its own copy of the shared pointer, the name and the resolver. The detached
    // thread therefore never touches this object, which may be cancelled or destroyed before the
    // thread ends.
    std::thread(
        [shared = m_shared, name, resolver = std::move(resolver)]
        {
            std::optional<std::string> address = resolver(name);
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->address = std::move(address);
            shared->done = true;
        })
        .detach();
}

NameLookup::Status NameLookup::poll()
{
    if (m_status != Status::Looking)
        return m_status;
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (!m_shared->done)
        return m_status;
    // A resolver that returns nothing becomes NotFound with an empty address. Later polls return
    // this status without taking the lock, since the phase is no longer Looking.
    m_status = m_shared->address ? Status::Found : Status::NotFound;
    m_address = m_shared->address.value_or(std::string());
    return m_status;
}

void NameLookup::cancel()
{
    m_shared.reset();
    m_address.clear();
    m_status = Status::Idle;
}

} // namespace kestrel::net
