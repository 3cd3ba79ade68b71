// Feeds fuzzed bytes to the online match's message reader, and the same bytes, cut into messages, to
// the lockstep scheduler as if a peer had sent them. The network code prints nothing, so nothing
// needs silencing.
//
// Input for the scheduler: byte 0 picks the input delay, byte 1 the local player; then messages,
// each a length byte and that many bytes. Inputs, checksums and match ends among them reach the
// scheduler, which steps as far as it can after each.

#include "net/LockstepScheduler.h"
#include "net/MessageCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <variant>
#include <vector>

namespace
{

using namespace kestrel::net;

// Whatever decodes has exactly one encoding, the bytes it came from, and reads back the same.
void checkRoundTrip(const std::uint8_t* data, std::size_t size)
{
    const DecodeResult result = decode(data, size);
    if ((result.status == DecodeStatus::Oversized) != (size > MaxMessageSize))
        std::abort();
    if (result.status != DecodeStatus::Ok)
        return;
    const std::vector<std::uint8_t> bytes = encode(result.message);
    if (bytes.size() != size || !std::equal(bytes.begin(), bytes.end(), data))
        std::abort();
    const DecodeResult again = decode(bytes.data(), bytes.size());
    if (again.status != DecodeStatus::Ok || !(again.message == result.message))
        std::abort();
}

// The scheduler as the game drives it, checked against what it was given.
class Match
{
public:
    Match(int inputDelay, int localPlayer)
        : m_scheduler(inputDelay, localPlayer)
        , m_delay(m_scheduler.getInputDelay())
    {
    }

    void receive(const Input& input)
    {
        const std::uint32_t expected = m_delay + static_cast<std::uint32_t>(m_remote.size());
        const RemoteInputResult result = m_scheduler.addRemoteInput(input.step, input.actions);
        if (result == RemoteInputResult::Accepted)
        {
            if (input.step != expected)
                std::abort();
            m_remote.push_back(input.actions);
        }
        else if (result == RemoteInputResult::Duplicate)
        {
            if (input.step >= expected || input.step < m_delay ||
                m_remote[input.step - m_delay] != input.actions)
                std::abort();
        }
    }

    void receive(const Checksum& checksum)
    {
        const std::uint32_t expected =
            static_cast<std::uint32_t>(m_remoteChecksums.size() + 1) * LockstepScheduler::ChecksumInterval -
            1;
        const ChecksumResult result = m_scheduler.addRemoteChecksum(checksum.step, checksum.value);
        if (result.step != checksum.step)
            std::abort();
        if (result.status == ChecksumStatus::OutOfStep)
            return;
        if (checksum.step != expected)
            std::abort();
        m_remoteChecksums.push_back(checksum.value);
        checkComparison(result, m_remoteChecksums.size() - 1);
    }

    // The peer's end of the match: this side, which never ends its own, has run past it or not yet.
    void receive(const MatchEnd& end)
    {
        if (m_scheduler.hasRemoteEnd())
            return;
        const bool ranPast = end.step < m_scheduler.getNextStep();
        const ChecksumResult result = m_scheduler.addRemoteEnd(end.step, end.value);
        if (result.status != (ranPast ? ChecksumStatus::Mismatch : ChecksumStatus::Waiting))
            std::abort();
    }

    void runAsFarAsPossible()
    {
        for (;;)
        {
            if (const std::optional<std::uint32_t> due = m_scheduler.getLocalInputStepDue())
            {
                if (*due != m_delay + m_local.size())
                    std::abort();
                const auto actions = static_cast<std::uint8_t>((*due * 7) & AllActions);
                if (!m_scheduler.addLocalInput(*due, actions))
                    std::abort();
                m_local.push_back(actions);
            }
            const std::uint32_t step = m_scheduler.getNextStep();
            const std::optional<StepInputs> inputs = m_scheduler.advance();
            if (!inputs)
                break;
            checkInputs(step, *inputs);
            m_digest = (m_digest ^ (inputs->playerOne * 4u + inputs->playerTwo)) * 1099511628211u;
            if (LockstepScheduler::isChecksumDue(step))
            {
                // The game's own checksums, given in order after their steps, are never refused.
                const ChecksumResult result = m_scheduler.addLocalChecksum(step, m_digest);
                if (result.step != step || result.status == ChecksumStatus::OutOfStep)
                    std::abort();
                m_localChecksums.push_back(m_digest);
                checkComparison(result, m_localChecksums.size() - 1);
            }
        }
        // It stops only for want of the peer's input.
        if (m_scheduler.getNextStep() != m_delay + m_remote.size())
            std::abort();
    }

private:
    void checkInputs(std::uint32_t step, const StepInputs& inputs) const
    {
        const bool early = step < m_delay;
        const std::uint8_t local = early ? 0 : m_local.at(step - m_delay);
        const std::uint8_t remote = early ? 0 : m_remote.at(step - m_delay);
        const bool host = m_scheduler.getLocalPlayer() == 0;
        if (inputs.playerOne != (host ? local : remote) || inputs.playerTwo != (host ? remote : local))
            std::abort();
    }

    // Both checksums of an interval known: they are compared, and agree exactly when equal.
    void checkComparison(const ChecksumResult& result, std::size_t interval) const
    {
        const bool bothKnown = interval < m_localChecksums.size() && interval < m_remoteChecksums.size();
        if (!bothKnown)
        {
            if (result.status != ChecksumStatus::Waiting)
                std::abort();
            return;
        }
        const bool same = m_localChecksums[interval] == m_remoteChecksums[interval];
        if (result.status != (same ? ChecksumStatus::Agreed : ChecksumStatus::Mismatch))
            std::abort();
    }

    LockstepScheduler m_scheduler;
    std::uint32_t m_delay;
    std::vector<std::uint8_t> m_local;
    std::vector<std::uint8_t> m_remote;
    std::vector<std::uint64_t> m_localChecksums;
    std::vector<std::uint64_t> m_remoteChecksums;
    std::uint64_t m_digest = 14695981039346656037u;
};

void drive(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    Match match(1 + data[0] % MaxInputDelay, data[1] & 1);
    match.runAsFarAsPossible();
    std::size_t offset = 2;
    while (offset < size)
    {
        const std::size_t length = std::min<std::size_t>(data[offset], size - offset - 1);
        const DecodeResult result = decode(data + offset + 1, length);
        offset += 1 + length;
        if (result.status != DecodeStatus::Ok)
            continue;
        if (const Input* input = std::get_if<Input>(&result.message))
            match.receive(*input);
        else if (const Checksum* checksum = std::get_if<Checksum>(&result.message))
            match.receive(*checksum);
        else if (const MatchEnd* end = std::get_if<MatchEnd>(&result.message))
            match.receive(*end);
        match.runAsFarAsPossible();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkRoundTrip(data, size);
    drive(data, size);
    return 0;
}
