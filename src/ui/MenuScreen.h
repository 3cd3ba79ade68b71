#pragma once

namespace kestrel
{

// The menu's screens. Each value is the user data that the top-level widgets of that screen carry
// in the menu's form file.
enum class MenuScreen : int
{
    Always = 0, // stays visible whatever screen is shown
    Main = 1,
    HighScores = 2,
    QuitQuestion = 3,
    Credits = 4,
    Online = 5,
    Levels = 6,
    Options = 7,
    PlayAlone = 8,
};

constexpr int screenIdOf(MenuScreen screen)
{
    return static_cast<int>(screen);
}

constexpr int MenuScreenCount = screenIdOf(MenuScreen::PlayAlone) + 1;

} // namespace kestrel
