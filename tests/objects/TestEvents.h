/*
 * Two event classes each carry an int and differ only in the Type value they report; makeIntEvent
 * wraps a value in a shared IntEvent, the pointer form events take.
 */
#pragma once

#include "objects/BasicDataEvent.h"

#include <memory>

namespace kestrel::test
{

class IntEvent : public BasicDataEvent<int>
{
public:
    static constexpr EventType Type = 0x1001;
    using BasicDataEvent::BasicDataEvent;
    EventType getEventType() const override { return Type; }
};

class OtherEvent : public BasicDataEvent<int>
{
public:
    static constexpr EventType Type = 0x1002;
    using BasicDataEvent::BasicDataEvent;
    EventType getEventType() const override { return Type; }
};

inline std::shared_ptr<IntEvent> makeIntEvent(int value)
{
    return std::make_shared<IntEvent>(value);
}

} // namespace kestrel::test
