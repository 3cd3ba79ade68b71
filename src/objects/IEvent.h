#pragma once

#include <cstdint>

namespace kestrel
{

// Identifies an event class; each concrete event returns its own fixed value.
using EventType = std::uint32_t;

// Base of all events; always made with std::make_shared and passed as std::shared_ptr<IEvent>.
class IEvent
{
public:
    virtual ~IEvent() = default;
    virtual EventType getEventType() const = 0;
};

} // namespace kestrel
