#include "render/CameraRenderComponent.h"

#include "objects/GameObject.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace kestrel
{

CameraRenderComponent::CameraRenderComponent(GameObject& gameObject, sf::RenderTarget& renderWindow)
    : IRenderComponent(gameObject, renderWindow)
    , m_view(renderWindow.getView())
{
}

void CameraRenderComponent::update(float)
{
    // A copy kept from an earlier frame would put back the letterbox of the window's old size.
    m_view = m_renderWindow.getView();
    m_view.setCenter(m_gameObject.getPosition());
    m_renderWindow.setView(m_view);
}

} // namespace kestrel
