#include "render/CameraRenderComponent.h"

#include "objects/GameObject.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <utility>

namespace kestrel
{

CameraRenderComponent::CameraRenderComponent(GameObject& gameObject, sf::RenderWindow& renderWindow,
                                             sf::View view)
    : IRenderComponent(gameObject, renderWindow)
    , m_view(std::move(view))
{
}

void CameraRenderComponent::update(float)
{
    m_view.setCenter(m_gameObject.getPosition());
    m_renderWindow.setView(m_view);
}

} // namespace kestrel
