// Feeds whole form files to the widget toolkit's reader, then uses what it built as the game does:
// draws it, slides the widgets in, turns one, and sends it mouse, keyboard, text and controller events.
// Needs a display (drawing needs GL).

#include "FuzzSupport.h"
#include "gui/Gui.h"
#include "gui/INavigable.h"
#include "gui/ShowEffectType.h"
#include "gui/Widget.h"
#include "support/WindowEvents.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using namespace kestrel::gui;
using kestrel::test::keyEvent;
using kestrel::test::mouseButtonEvent;
using kestrel::test::mouseMoveEvent;
using kestrel::test::textEvent;
using kestrel::test::wheelEvent;

fs::path gFormFile;

// The folder a fuzzed form lives in holds the pictures the game's forms and the test forms name,
// as small flat copies: the reader looks them up beside the form.
void prepareFormFolder(const fs::path& folder)
{
    const fs::path assets = WOBBLETON_ASSETS_DIR;
    const fs::path data = WOBBLETON_TEST_DATA_DIR;
    kestrel::fuzz::writeFlatCopies(assets / "gui", folder / "gui", 4);
    kestrel::fuzz::writeFlatCopies(data / "gui" / "images", folder / "images");
    kestrel::fuzz::writeFlatCopies(data / "gui" / "images", folder.parent_path() / "gui" / "images");
}

// Small, so that a frame costs little; the forms' own coordinates run past it, which only clips.
sf::RenderTexture& target()
{
    static sf::RenderTexture texture;
    static const bool created = texture.create(480, 270);
    (void)created;
    return texture;
}

// A point well inside the widget, clamped to the pixel range an event can carry.
sf::Vector2f centreOf(const Widget& widget)
{
    const sf::Vector2f centre = widget.getPosition() + widget.getSize() / 2.f;
    const auto clamp = [](float value)
    {
        return std::isfinite(value) ? std::clamp(value, -1e6f, 1e6f) : 0.f;
    };
    return {clamp(centre.x), clamp(centre.y)};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kestrel::fuzz::requireDisplay("form_fuzzer needs a display for drawing: run it under Xvfb");
    kestrel::fuzz::silenceGameOutput();
    const fs::path folder = kestrel::fuzz::scratchFolder() / "forms";
    prepareFormFolder(folder);
    gFormFile = folder / "fuzzed.txt";
    target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kestrel::fuzz::writeFile(gFormFile, data, size);

    Gui gui(target());
    if (!gui.loadWidgetsFromFile(gFormFile.string()))
    {
        return 0;
    }

    target().clear();
    gui.draw();

    // The widgets slide in as the gameplay screen's do, and the first one turns as a menu chair.
    const std::vector<Widget::Ptr> widgets = gui.getWidgets();
    for (const Widget::Ptr& widget : widgets)
    {
        widget->showWithEffect(widget->getPosition().y < 500.f ? ShowEffectType::SlideFromTop
                                                               : ShowEffectType::SlideFromBottom,
                               sf::milliseconds(200));
    }
    if (!widgets.empty())
    {
        widgets.front()->setOrigin(0.5f, 0.021f);
        widgets.front()->setRotation(33.f);
    }
    gui.updateTime(sf::milliseconds(100));

    // A click on the first few widgets, a scroll over them and the keys a focused widget might take.
    const std::size_t clicked = std::min<std::size_t>(widgets.size(), 6);
    for (std::size_t i = 0; i < clicked; ++i)
    {
        const sf::Vector2i point(centreOf(*widgets[i]));
        gui.handleEvent(mouseMoveEvent(point.x, point.y));
        gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonPressed, point.x, point.y));
        gui.handleEvent(mouseButtonEvent(sf::Event::MouseButtonReleased, point.x, point.y));
        gui.handleEvent(wheelEvent(-1.f, point.x, point.y));
    }
    for (const sf::Keyboard::Key key : {sf::Keyboard::Down, sf::Keyboard::Up, sf::Keyboard::Space})
    {
        gui.handleEvent(keyEvent(key));
    }
    // What a player types into an edit box, then the editing keys: the last widget clicked keeps
    // the focus.
    for (const sf::Uint32 character : {U'1', U'9', U'.', U':', U'\u00e9', U'\b'})
    {
        gui.handleEvent(textEvent(character));
    }
    for (const sf::Keyboard::Key key : {sf::Keyboard::Left, sf::Keyboard::Backspace, sf::Keyboard::Home,
                                        sf::Keyboard::Delete, sf::Keyboard::End, sf::Keyboard::Enter})
    {
        gui.handleEvent(keyEvent(key));
    }

    // A controller works the same widgets: sliders step, check boxes toggle, combo boxes open and choose.
    for (std::size_t i = 0; i < clicked; ++i)
    {
        if (auto* navigable = dynamic_cast<INavigable*>(widgets[i].get()))
        {
            for (const NavigationKey key : {NavigationKey::Right, NavigationKey::Press, NavigationKey::Down,
                                            NavigationKey::Left, NavigationKey::Press, NavigationKey::Up})
            {
                navigable->navigate(key);
            }
        }
    }

    gui.updateTime(sf::milliseconds(300));
    target().clear();
    gui.draw();
    return 0;
}
