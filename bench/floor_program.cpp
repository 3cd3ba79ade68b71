// The floor a gameplay frame is judged against: a window opened the way the game opens its own, drawing a
// screenshot of a match as one full-screen sprite per frame, so that it fills the same pixels with no
// game behind them. Each frame is timed like the game's "Frame" scope (from before the events are
// polled to after display, steady clock in whole microseconds) and written as "start duration" lines.
//
// usage: floor_program SCREENSHOT SECONDS OUTPUT
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Event.hpp>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{

std::int64_t nowMicroseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 1000;
}

struct FrameTime
{
    std::int64_t start;
    std::int64_t duration;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: floor_program SCREENSHOT SECONDS OUTPUT\n";
        return 2;
    }
    const std::string screenshotPath = argv[1];
    const double seconds = std::atof(argv[2]);
    const std::string outputPath = argv[3];

    // As in Game::init: the same mode, title style and no vertical sync or frame limit.
    sf::RenderWindow window;
    window.create(sf::VideoMode(1920, 1080, 32), "Wobbleton floor", sf::Style::Fullscreen);

    std::cout << "GL_RENDERER: " << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << "\n"
              << "GL_VERSION: " << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << std::endl;

    // What one full-screen picture costs to decode and upload: a yardstick for the game's loading.
    const std::int64_t loadStart = nowMicroseconds();
    sf::Texture screenshot;
    if (!screenshot.loadFromFile(screenshotPath))
    {
        std::cerr << "cannot read " << screenshotPath << "\n";
        return 1;
    }
    std::cout << "SCREENSHOT_LOAD_US: " << nowMicroseconds() - loadStart << std::endl;
    const sf::Sprite frame(screenshot);

    std::vector<FrameTime> frames;
    frames.reserve(100000);
    const std::int64_t stopAt = nowMicroseconds() + static_cast<std::int64_t>(seconds * 1e6);

    while (window.isOpen())
    {
        const std::int64_t start = nowMicroseconds();

        sf::Event event;
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window.close();
        }

        window.clear(sf::Color(0, 0, 0, 255));
        window.draw(frame);
        window.display();

        const std::int64_t end = nowMicroseconds();
        frames.push_back({start, end - start});
        if (end >= stopAt)
            window.close();
    }

    std::ofstream output(outputPath);
    for (const FrameTime& frameTime : frames)
        output << frameTime.start << ' ' << frameTime.duration << '\n';
    return output ? 0 : 1;
}
