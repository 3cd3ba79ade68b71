#pragma once

#include "objects/IEvent.h"

#include <utility>

namespace kestrel
{

// An event carrying one datum: a reference to a component (the event does not own it) or a
// shared pointer (the event shares ownership while it exists).
template<typename T>
class BasicDataEvent : public IEvent
{
public:
    explicit BasicDataEvent(T data) : m_data(std::forward<T>(data)) {}

    T& getData() { return m_data; }
    const T& getData() const { return m_data; }

protected:
    T m_data;
};

} // namespace kestrel
