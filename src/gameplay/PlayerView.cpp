/*
 * Fills a PlayerView from the shared turn manager and chair stack tracker. lookAtMatch resets the
 * view and fills the chair fields only when every condition for a chair in hand holds.
 * lookAtStack, called after it, then copies the standing chairs' geometry and the ones still
 * swinging. Both clear the lists first, so one view can be reused step after step.
 */
#include "gameplay/PlayerView.h"

#include "gameplay/ChairMoveComponent.h"
#include "gameplay/ChairStackTracker.h"
#include "gameplay/RelativeRotateComponent.h"
#include "gameplay/TurnManager.h"
#include "objects/GameObject.h"
#include "physics/BoxColliderComponent.h"

namespace kestrel
{

void PlayerView::lookAtMatch(int index)
{
    playerIndex = index;
    chairInHand = false;
    stack.clear();
    swingingChairs.clear();

    const TurnManager& turns = TurnManager::getInstance();
    const ChairStackTracker& tracker = ChairStackTracker::getInstance();
    // Filled even when the chair is not in hand.
    stackTop = tracker.getStackTop();
    const BoxColliderComponent* collider = tracker.getCurrentChair();
    // The chair is not in hand when it is another player's turn, the end screen is up, or the
    // current chair is missing or inactive.
    if (turns.getCurrentPlayer() != index || turns.isEndScreenShown() || collider == nullptr ||
        !collider->getGameObject().isActive())
    {
        return;
    }
    const GameObject& chair = collider->getGameObject();
    const auto swing = chair.getComponent<RelativeRotateComponent>();
    const auto flight = chair.getComponent<ChairMoveComponent>();
    // A stopped swing or a started flight means the chair has already been let go. A swing of the
    // other player's is not this player's chair.
    if (!swing || !flight || !swing->isActive() || flight->isMoving() || swing->getPlayerIndex() != index)
    {
        return;
    }

    chairInHand = true;
    chairPose = chair;
    angularVelocity = swing->getAngularVelocity();
    chairRect = collider->getLocalRect();
}

void PlayerView::lookAtStack()
{
    stack.clear();
    swingingChairs.clear();
    // Relies on chairInHand from lookAtMatch. Without it both lists stay empty.
    if (!chairInHand)
    {
        return;
    }
    for (const BoxColliderComponent* landed : ChairStackTracker::getInstance().getLandedChairs())
    {
        const GameObject& standing = landed->getGameObject();
        if (!standing.isActive())
        {
            continue;
        }
        const auto standingSwing = standing.getComponent<RelativeRotateComponent>();
        if (standingSwing && standingSwing->isActive())
        {
            // stack.size() before the push is the index this chair gets in stack. For example, the
            // third chair kept gets 2. Inactive chairs are skipped and take no index.
            swingingChairs.push_back(SwingingChair{stack.size(), standing,
                                                   standingSwing->getAngularVelocity(),
                                                   standingSwing->getPlayerIndex(), landed->getLocalRect()});
        }
        stack.push_back(landed->getGeometry());
    }
}

} // namespace kestrel
