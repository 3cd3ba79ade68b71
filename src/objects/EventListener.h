#pragma once

#include "objects/IEvent.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kestrel
{

// Identifies one registration; handed out from 1 upwards for the whole run, never reused.
using ListenerId = std::uint32_t;

using EventCallback = std::function<void(std::shared_ptr<IEvent>)>;

// One registration with the event bus.
struct EventListener
{
    ListenerId m_id = 0;
    EventCallback m_callback;
    // Set when the registration is removed during a dispatch: the entry (and its callback, which
    // may be the one running) stays linked until the outermost dispatch has returned.
    bool m_isRemoved = false;
};

} // namespace kestrel
