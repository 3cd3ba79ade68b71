#include "objects/GameObject.h"

#include "core/Report.h"

namespace kestrel
{

GameObject::GameObject(std::string id) : m_id(std::move(id)) {}

bool GameObject::init()
{
    for (const std::shared_ptr<IComponent>& component : m_components)
    {
        if (!component->init())
        {
            Report::errorStreamLine("Could not initialize component of object ", m_id);
            return false;
        }
    }
    return true;
}

void GameObject::update(float deltaTime)
{
    // A std::list keeps this walk valid if a component adds another one while it updates.
    for (const std::shared_ptr<IComponent>& component : m_components)
    {
        component->update(deltaTime);
    }
}

} // namespace kestrel
