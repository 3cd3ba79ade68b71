#pragma once

namespace kestrel
{

class GameObject;

// Base of every component: all behaviour of a game object lives in its components.
class IComponent
{
public:
    explicit IComponent(GameObject& gameObject) : m_gameObject(gameObject) {}
    virtual ~IComponent() = default;

    IComponent(const IComponent&) = delete;
    IComponent& operator=(const IComponent&) = delete;

    // Prepares the component once its object is assembled; false means it cannot work.
    virtual bool init() = 0;
    // One frame's work; deltaTime is the time since the previous frame in seconds.
    virtual void update(float deltaTime) = 0;

    GameObject& getGameObject() const { return m_gameObject; }

protected:
    // The owner; a component never outlives it.
    GameObject& m_gameObject;
};

} // namespace kestrel
