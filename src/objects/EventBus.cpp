#include "objects/EventBus.h"

#include "core/Report.h"

#include <algorithm>
#include <utility>

namespace kestrel
{

namespace
{
// The ids of a whole run: a static of the bus, not a member, so that ids keep rising.
ListenerId s_lastListenerId = 0;
} // namespace

EventBus& EventBus::getInstance()
{
    static EventBus instance;
    return instance;
}

ListenerId EventBus::addListener(EventType type, EventCallback callback)
{
    const ListenerId id = ++s_lastListenerId;
    m_listener[type].push_back(EventListener{id, std::move(callback), false});
    m_listenerEventTypes[id] = type;
    return id;
}

void EventBus::removeListener(ListenerId id)
{
    const auto typeEntry = m_listenerEventTypes.find(id);
    if (typeEntry == m_listenerEventTypes.end())
    {
        return;
    }
    const EventType type = typeEntry->second;

    const auto listEntry = m_listener.find(type);
    if (listEntry == m_listener.end())
    {
        KESTREL_REPORT_ERROR("Possible error: did not find event type in m_listener list.");
        return;
    }

    std::list<EventListener>& listeners = listEntry->second;
    const auto found = std::find_if(listeners.begin(), listeners.end(),
                                    [id](const EventListener& listener)
                                    { return listener.m_id == id && !listener.m_isRemoved; });
    if (found == listeners.end())
    {
        Report::errorStreamLine("Possible error: did not find m_listener with this m_id for this event. ", id,
                                " ", type);
        return;
    }

    m_listenerEventTypes.erase(typeEntry);
    // The callback ends when this function returns, after the bus is consistent again: what it
    // captured may talk to the bus from its destructor.
    EventCallback removedCallback;
    if (m_dispatchDepth > 0)
    {
        found->m_isRemoved = true;
        m_typesWithRemovedListeners.push_back(type);
    }
    else
    {
        removedCallback = std::move(found->m_callback);
        listeners.erase(found);
    }
    Report::errorStreamLine("Removed m_listener with given m_id. ", id);
}

void EventBus::fireEvent(const std::shared_ptr<IEvent>& event)
{
    const auto listEntry = m_listener.find(event->getEventType());
    if (listEntry == m_listener.end() || listEntry->second.empty())
    {
        return;
    }

    // Unlinking is held back while any dispatch runs, so these iterators stay valid; the last
    // entry is fixed now, so listeners added during this dispatch wait for the next one.
    std::list<EventListener>& listeners = listEntry->second;
    const auto last = std::prev(listeners.end());

    struct DepthGuard
    {
        EventBus& bus;
        explicit DepthGuard(EventBus& eventBus) : bus(eventBus) { ++bus.m_dispatchDepth; }
        ~DepthGuard()
        {
            if (--bus.m_dispatchDepth == 0 && !bus.m_typesWithRemovedListeners.empty())
            {
                bus.unlinkRemovedListeners();
            }
        }
    } guard(*this);

    for (auto it = listeners.begin();; ++it)
    {
        if (!it->m_isRemoved)
        {
            it->m_callback(event);
        }
        if (it == last)
        {
            break;
        }
    }
}

void EventBus::queueEvent(const std::shared_ptr<IEvent>& event)
{
    m_eventQueues[m_currentQueue].push_back(event);
}

void EventBus::processEvents()
{
    const int queueIndex = m_currentQueue;
    std::deque<std::shared_ptr<IEvent>>& queue = m_eventQueues[queueIndex];
    while (!queue.empty())
    {
        std::shared_ptr<IEvent> event = queue.front();
        queue.pop_front();
        fireEvent(event);
    }
    m_currentQueue = (queueIndex + 1) % 2;
}

void EventBus::reset()
{
    m_currentQueue = 0;
    m_eventQueues[0].clear();
    m_eventQueues[1].clear();
    m_listener.clear();
    m_listenerEventTypes.clear();
    m_typesWithRemovedListeners.clear();
    m_dispatchDepth = 0;
    s_lastListenerId = 0;
}

void EventBus::unlinkRemovedListeners()
{
    // Moved out first: a destroyed callback's captures may themselves talk to the bus.
    std::vector<EventType> types;
    types.swap(m_typesWithRemovedListeners);
    std::vector<EventListener> removed;
    for (EventType type : types)
    {
        const auto listEntry = m_listener.find(type);
        if (listEntry == m_listener.end())
        {
            continue;
        }
        std::list<EventListener>& listeners = listEntry->second;
        for (auto it = listeners.begin(); it != listeners.end();)
        {
            if (it->m_isRemoved)
            {
                removed.push_back(std::move(*it));
                it = listeners.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    // The callbacks end here, after the bus is consistent again.
    removed.clear();
}

} // namespace kestrel
