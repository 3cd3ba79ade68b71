#pragma once

namespace kestrel::tiled
{

// A pair of whole numbers: a size in tiles or in pixels.
struct Vector2i
{
    int x = 0;
    int y = 0;
};

inline bool operator==(Vector2i a, Vector2i b)
{
    return a.x == b.x && a.y == b.y;
}

inline bool operator!=(Vector2i a, Vector2i b)
{
    return !(a == b);
}

// A position or size in pixels; Tiled objects often sit at fractional coordinates.
struct Vector2f
{
    float x = 0.f;
    float y = 0.f;
};

inline bool operator==(Vector2f a, Vector2f b)
{
    return a.x == b.x && a.y == b.y;
}

inline bool operator!=(Vector2f a, Vector2f b)
{
    return !(a == b);
}

} // namespace kestrel::tiled
