#pragma once

#include "objects/EventListener.h"
#include "objects/IEvent.h"

#include <deque>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kestrel
{

// The program's one synchronous event bus: firing an event calls every listener of its type at
// once, in registration order.
//
// Listeners added or removed while events are being dispatched: a listener added for a type
// during that type's dispatch is first called by the next dispatch; a listener removed during a
// dispatch is not called from then on, and its entry (with the callback, which may be running)
// is unlinked only after the outermost dispatch has returned.
class EventBus
{
public:
    static EventBus& getInstance();

    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    ListenerId addListener(EventType type, EventCallback callback);
    void removeListener(ListenerId id);

    // Calls every listener of the event's type, in registration order, each with its own copy of
    // the shared pointer.
    void fireEvent(const std::shared_ptr<IEvent>& event);

    // Appends the event to the queue that the next processEvents drains.
    void queueEvent(const std::shared_ptr<IEvent>& event);

    // Drains the current queue (including events queued while draining), then switches queues.
    void processEvents();

    // Which of the two queues processEvents drains next (0 or 1).
    int getCurrentQueue() const { return m_currentQueue; }

    // For tests only: drops every registration and queued event and restarts ids at 1 and the
    // queue at 0; never call it while an event is being dispatched.
    void reset();

private:
    EventBus() = default;

    void unlinkRemovedListeners();

    int m_currentQueue = 0;
    std::deque<std::shared_ptr<IEvent>> m_eventQueues[2];
    std::unordered_map<EventType, std::list<EventListener>> m_listener;
    std::unordered_map<ListenerId, EventType> m_listenerEventTypes;

    // How many dispatches are running (nested fires count); entries are unlinked only at 0.
    int m_dispatchDepth = 0;
    // Types whose lists hold entries removed during a dispatch, to unlink afterwards.
    std::vector<EventType> m_typesWithRemovedListeners;
};

} // namespace kestrel
