#pragma once

#include "gui/Group.h"
#include "gui/Widget.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::gui
{

// The widget root every form file is loaded into. It draws over whatever the target shows with a
// view of its own (by default one of the target's pixel size, whatever view the game has set),
// hands mouse and keyboard events to the widgets, and runs show effects on real time measured
// between draws.
class Gui
{
public:
    Gui();
    explicit Gui(sf::RenderTarget& target);
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    void setTarget(sf::RenderWindow& window);
    void setTarget(sf::RenderTarget& target);
    sf::RenderTarget* getTarget() const { return m_target; }

    // True when a widget took the event: the mouse was over one, or a focused one used a key or a
    // typed character (an edit box takes typing and its editing keys; see EditBox).
    bool handleEvent(sf::Event event);
    // Advances running effects by the real time since the previous draw (the first draw only
    // starts the clock; no time passes while the window has lost the focus), then draws.
    void draw();
    // Advances running effects by the given time, as draw does with real time.
    void updateTime(sf::Time elapsed);

    // Replaces (or, with replaceExisting false, adds to) the widgets with those of a form file.
    // A file that cannot be read, parsed or built is refused whole: false, one message on
    // sf::err() naming the file and line, and the widgets stay as they were. Images the form
    // names are looked up beside the form first, then from the working folder.
    bool loadWidgetsFromFile(const std::string& path, bool replaceExisting = true);
    // The same for form text; file names in it are relative to the working folder.
    bool loadWidgetsFromString(const std::string& text, bool replaceExisting = true);

    void add(const Widget::Ptr& widget, const std::string& name = "");
    bool remove(const Widget::Ptr& widget);
    void removeAllWidgets();
    // The top-level widgets, first drawn first.
    const std::vector<Widget::Ptr>& getWidgets() const { return m_root->getWidgets(); }

    // By exact name, searching inside containers too; empty when missing (or not a T).
    Widget::Ptr get(const std::string& name) const { return m_root->get(name); }
    template<typename T>
    std::shared_ptr<T> get(const std::string& name) const
    {
        return m_root->get<T>(name);
    }

    // The area top-level widgets are laid out in: the view's size once there is a target.
    sf::Vector2f getSize() const { return m_root->getSize(); }
    void setSize(sf::Vector2f size) { m_root->setSize(size); }

    // Lays the widgets out in the view's area and draws them through it, viewport included; mouse
    // positions are mapped through it too, so a scaled view keeps clicks on what they show.
    void setView(const sf::View& view);
    // The view set, or one of the target's pixel size.
    sf::View getView() const;

    // The widget keys go to (the last one clicked, or focused by the program), or empty.
    Widget::Ptr getFocusedWidget() const;
    void unfocusAllWidgets();
    // True while the focused widget takes typing (an editable edit box). Letters then belong to
    // it: a game that reads keys itself, such as a mute key, leaves them alone meanwhile.
    bool isTextInputFocused() const;

private:
    // A mouse position in window pixels, in the coordinates of the top-level widgets.
    sf::Vector2f toRoot(int x, int y) const;
    bool load(const std::string& text, const std::string& formDirectory, const std::string& sourceName,
              bool replaceExisting);
    // The top-most widget under a root point that may take input, and the point in its coordinates.
    Widget::Ptr findInputTarget(sf::Vector2f point, sf::Vector2f& pointInWidget) const;
    // Whether the widget still belongs to this root and it and all its parents are visible and enabled.
    bool acceptsInput(const Widget& widget) const;
    sf::Vector2f toWidget(const Widget& widget, sf::Vector2f point) const;
    void setHovered(const Widget::Ptr& widget);
    void setFocused(const Widget::Ptr& widget);
    // The widget holding the focus, whether a click or the program gave it, even if it cannot
    // take input now.
    Widget::Ptr findFocusedWidget() const;
    bool mouseMoved(sf::Vector2f point);
    bool mousePressed(sf::Vector2f point);
    bool mouseReleased(sf::Vector2f point);
    bool mouseWheelScrolled(float delta, sf::Vector2f point);

    std::shared_ptr<Group> m_root;
    sf::RenderTarget* m_target = nullptr;
    std::optional<sf::View> m_view;
    sf::Clock m_clock;
    bool m_clockStarted = false;
    bool m_windowFocused = true;
    std::weak_ptr<Widget> m_hovered;
    std::weak_ptr<Widget> m_pressed;
    std::weak_ptr<Widget> m_focused;
};

} // namespace kestrel::gui
