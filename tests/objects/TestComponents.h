/*
 * Small components for the GameObject tests. RecordingComponent writes "init name" and "update
 * name" into a log owned by the test and returns a chosen init result. OtherRecordingComponent is
 * a distinct type with the same behaviour, so getComponent can tell exact type from base class.
 * CountingComponent only counts updates, and TestAnimationComponent is a no-op derived from
 * IAnimationComponent.
 */
#pragma once

#include "objects/GameObject.h"
#include "objects/IAnimationComponent.h"
#include "objects/IComponent.h"

#include <string>
#include <vector>

namespace kestrel::test
{

// Records its init and update calls, tagged with its name, into a shared log.
class RecordingComponent : public IComponent
{
public:
    RecordingComponent(GameObject& gameObject, std::vector<std::string>& log, std::string name,
                       bool initResult = true)
        : IComponent(gameObject)
        , m_log(log)
        , m_name(std::move(name))
        , m_initResult(initResult)
    {
    }

    bool init() override
    {
        m_log.push_back("init " + m_name);
        return m_initResult;
    }
    void update(float) override { m_log.push_back("update " + m_name); }

    const std::string& name() const { return m_name; }

private:
    // Held by reference, so the test's log must outlive the component.
    std::vector<std::string>& m_log;
    std::string m_name;
    // Lets a test make init fail at a chosen component.
    bool m_initResult;
};

class OtherRecordingComponent : public RecordingComponent
{
public:
    using RecordingComponent::RecordingComponent;
};

// Counts its updates; the cheapest component there is.
class CountingComponent : public IComponent
{
public:
    explicit CountingComponent(GameObject& gameObject) : IComponent(gameObject) {}
    bool init() override { return true; }
    void update(float) override { ++updates; }

    int updates = 0;
};

class TestAnimationComponent : public IAnimationComponent
{
public:
    using IAnimationComponent::IAnimationComponent;
    bool init() override { return true; }
    void update(float) override {}
};

} // namespace kestrel::test
