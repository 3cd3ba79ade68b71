#include "gameplay/SimulationFingerprint.h"

#include "base/ByteWriter.h"
#include "gameplay/LevelLoader.h"
#include "gameplay/ScriptedMatch.h"
#include "gameplay/SimulationChecksum.h"
#include "input/SteppedAction.h"
#include "tiled/MapParser.h"

namespace kestrel
{
namespace
{

constexpr std::uint64_t Seed = 1;
constexpr std::uint32_t Steps = 900;

// Whoever's turn it is pumps the swing and lets go, twice: a landing, a fall or a miss, whatever this
// build makes of them. The coin shows its result until step 300.
std::uint32_t scriptedActions(std::uint32_t step)
{
    const bool pumping = (step >= 309 && step < 355) || (step >= 560 && step < 620);
    const bool lettingGo = (step >= 431 && step < 435) || (step >= 680 && step < 684);
    return (pumping ? steppedActionBit("Impulse") : 0u) | (lettingGo ? steppedActionBit("ReleaseChair") : 0u);
}

} // namespace

std::uint64_t simulationFingerprint()
{
    const auto level = tiled::parseMap(shippedLevelFile());
    if (!level)
        return 0;
    ScriptedMatch match;
    if (!match.start(*level, Seed))
        return 0;
    std::uint64_t hash = Fnv1a64OffsetBasis;
    ByteWriter checksum;
    for (std::uint32_t step = 0; step < Steps; ++step)
    {
        const std::uint32_t actions = scriptedActions(step);
        match.step(actions, actions);
        checksum.clear();
        checksum.writeU64(match.checksum());
        hash = fnv1a64(checksum.getBytes(), hash);
    }
    return hash;
}

} // namespace kestrel
