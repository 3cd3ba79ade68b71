/*
 * Tells headless targets apart from other render targets by their dynamic type.
 */
#include "render/HeadlessRenderTarget.h"

namespace kestrel
{

bool HeadlessRenderTarget::isHeadless(const sf::RenderTarget& target)
{
    return dynamic_cast<const HeadlessRenderTarget*>(&target) != nullptr;
}

} // namespace kestrel
