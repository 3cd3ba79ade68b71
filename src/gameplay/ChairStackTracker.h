#pragma once

#include "objects/EventListener.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <list>

namespace kestrel
{

class BoxColliderComponent;

// Watches the one chair in play: when it touches a chair of the stack it lands and joins the
// stack; when it leaves the play area it is parked. Either way the turn ends. The stack's top
// is the smallest world y any of its chairs reaches.
class ChairStackTracker
{
public:
    static ChairStackTracker& getInstance();

    ChairStackTracker(const ChairStackTracker&) = delete;
    ChairStackTracker& operator=(const ChairStackTracker&) = delete;

    // Starts taking announced colliders as the chair in play; the stack has no top yet (+inf), nor
    // a previous one, and no chair from an earlier match stands in it or is in play.
    void init();
    // The landing check, then the fall check, of the chair in play.
    void update();
    // Forgets the stack and the chair in play and stops listening.
    void shutdown();

    void addLandedChair(BoxColliderComponent* collider);
    // Lowers the stack top to the shape's highest drawn corner if that is higher, printing each
    // new top; returns the top with its fraction dropped.
    int updateStackTop(const sf::RectangleShape& shape);

    // Null while no chair is in play.
    BoxColliderComponent* getCurrentChair() const { return m_currentChair; }
    const std::list<BoxColliderComponent*>& getLandedChairs() const { return m_landedChairs; }

    float getStackTop() const { return m_stackTop; }
    void setStackTop(float stackTop) { m_stackTop = stackTop; }
    float getPreviousStackTop() const { return m_previousStackTop; }
    void setPreviousStackTop(float previousStackTop) { m_previousStackTop = previousStackTop; }

private:
    ChairStackTracker() = default;

    void checkLanding();
    void checkFallen();

    std::list<BoxColliderComponent*> m_landedChairs;
    BoxColliderComponent* m_currentChair = nullptr;
    std::list<ListenerId> m_listenerIds;
    float m_stackTop = 0.f;
    float m_previousStackTop = 0.f;
};

} // namespace kestrel
