#pragma once

namespace kestrel::test
{

// Keeps the loaded OpenGL driver (Mesa's *_dri.so) mapped until the program ends. SFML unloads it
// when its last context goes; LeakSanitizer then finds the driver's cached blocks unreachable and
// reports them as leaks it can neither attribute nor suppress. Safe to call repeatedly.
void keepGraphicsDriverLoaded();

} // namespace kestrel::test
