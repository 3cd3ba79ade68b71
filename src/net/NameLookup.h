#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrel::net
{

// Finds the IPv4 address of a host name on a thread of its own: a name server can take seconds to
// answer, and the game's frames go on meanwhile. Cancelling or starting another lookup forgets the
// one running; its thread ends on its own.
class NameLookup
{
public:
    // The address of a name ("192.168.1.20", "localhost", "example.org") as dotted numbers, or nothing
    // when it has none. Called on the lookup's thread.
    using Resolver = std::function<std::optional<std::string>(const std::string& name)>;

    enum class Status
    {
        Idle,
        Looking,
        Found,
        NotFound,
    };

    // The system's resolver, which may block.
    static std::optional<std::string> resolve(const std::string& name);

    // Dotted numbers are found at once; a name is handed to the resolver on a thread of its own.
    void start(const std::string& name, Resolver resolver = &NameLookup::resolve);
    // Where the lookup stands; Found or NotFound once it has ended.
    Status poll();
    // What the last poll (or start, for dotted numbers) found, without looking again.
    Status getStatus() const { return m_status; }
    // The address found; empty before Found.
    const std::string& getAddress() const { return m_address; }
    void cancel();

private:
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    std::string m_address;
    Status m_status = Status::Idle;
};

} // namespace kestrel::net
