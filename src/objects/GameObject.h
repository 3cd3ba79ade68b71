#pragma once

#include "objects/IComponent.h"

#include <SFML/Graphics/Transformable.hpp>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace kestrel
{

// Everything in the play field: a transformable with an id, two flags and an ordered list of
// components. Always made with std::make_shared. Copies are member-wise: the copy's list shares
// the same component objects, which still refer to the original object.
class GameObject : public sf::Transformable
{
public:
    explicit GameObject(std::string id);

    const std::string& getId() const { return m_id; }

    bool isActive() const { return m_isActive; }
    void setActive(bool isActive) { m_isActive = isActive; }

    bool isMarkedForDelete() const { return m_isMarkedForDelete; }
    // The manager's next update pass removes a marked object; a smooth follow drops it as target.
    void setMarkedForDelete(bool isMarkedForDelete) { m_isMarkedForDelete = isMarkedForDelete; }

    // Constructs T from this object and args, then appends it: T's constructor runs before the
    // component is in the list. Does not call init.
    template<typename T, typename... Args>
    std::shared_ptr<T> addComponent(Args&&... args)
    {
        std::shared_ptr<T> component = std::make_shared<T>(*this, std::forward<Args>(args)...);
        m_components.push_back(component);
        return component;
    }

    // The first component, from the front, whose dynamic type is T or derived from T.
    template<typename T>
    std::shared_ptr<T> getComponent() const
    {
        for (const std::shared_ptr<IComponent>& component : m_components)
        {
            if (std::shared_ptr<T> match = std::dynamic_pointer_cast<T>(component))
            {
                return match;
            }
        }
        return nullptr;
    }

    // Initialises the components front to back and stops at the first that fails.
    bool init();
    // Updates every component front to back, whatever the flags say.
    void update(float deltaTime);

private:
    std::string m_id;
    bool m_isMarkedForDelete = false;
    bool m_isActive = true;
    std::list<std::shared_ptr<IComponent>> m_components;
};

} // namespace kestrel
