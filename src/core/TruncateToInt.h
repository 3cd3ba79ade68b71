#pragma once

namespace kestrel
{

// The largest float below 2^31. Float and int both hold every whole number from -2^31 to this, so a
// value clamped to that range survives the trip float -> int -> float unchanged.
constexpr float LargestIntAsFloat = 2147483520.f;
constexpr float SmallestIntAsFloat = -2147483648.f;

// Drops the fraction (towards zero), as static_cast<int> does, but clamps to the range above first:
// beyond int's range that cast is undefined. NaN gives 0.
int truncateToInt(float value);

} // namespace kestrel
