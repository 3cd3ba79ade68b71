#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrel::gui
{

// A list of handlers called in connection order. A handler may take the signal's arguments or
// none. Emitting works on a copy of the list, so handlers may connect, disconnect or even destroy
// the widget that emits.
template<typename... Args>
class Signal
{
public:
    using Id = unsigned int;

    template<typename Handler>
    Id connect(Handler&& handler)
    {
        const Id id = ++m_lastId;
        if constexpr (std::is_invocable_v<Handler&, Args...>)
        {
            m_handlers.push_back({id, std::function<void(Args...)>(std::forward<Handler>(handler))});
        }
        else
        {
            static_assert(std::is_invocable_v<Handler&>, "a handler takes the signal's arguments or none");
            m_handlers.push_back({id, [h = std::forward<Handler>(handler)](Args...) mutable
                                  {
                                      h();
                                  }});
        }
        return id;
    }

    // signal(handler) connects, as signal.connect(handler) does.
    template<typename Handler>
    Id operator()(Handler&& handler)
    {
        return connect(std::forward<Handler>(handler));
    }

    bool disconnect(Id id)
    {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it)
        {
            if (it->id == id)
            {
                m_handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    void disconnectAll() { m_handlers.clear(); }
    std::size_t getHandlerCount() const { return m_handlers.size(); }

    void emit(Args... args) const
    {
        const std::vector<Entry> handlers = m_handlers;
        for (const Entry& entry : handlers)
        {
            entry.handler(args...);
        }
    }

private:
    struct Entry
    {
        Id id;
        std::function<void(Args...)> handler;
    };

    std::vector<Entry> m_handlers;
    Id m_lastId = 0;
};

} // namespace kestrel::gui
