/*
 * Gui keeps a root Group that holds every top-level widget and is sized to the view, either the
 * view that was set or one matching the target's pixel size. Events arrive in window pixels and
 * are mapped into root coordinates. Mouse events go to the top-most widget under the point, if it
 * and all its parents are visible and enabled, and keys go to the focused widget. Hovered, pressed
 * and focused widgets are held as weak pointers, so a widget freed elsewhere drops out. Form
 * loading parses and builds every widget before it touches the root, so a failure leaves the
 * widgets as they were.
 */
#include "gui/Gui.h"

#include "gui/detail/FormLoader.h"
#include "gui/detail/FormParser.h"
#include "gui/detail/LoadContext.h"

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Err.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kestrel::gui
{

Gui::Gui() : m_root(std::make_shared<Group>()) {}

Gui::Gui(sf::RenderTarget& target) : Gui()
{
    setTarget(target);
}

Gui::~Gui()
{
    m_root->removeAllWidgets();
}

void Gui::setTarget(sf::RenderWindow& window)
{
    setTarget(static_cast<sf::RenderTarget&>(window));
}

void Gui::setTarget(sf::RenderTarget& target)
{
    m_target = &target;
    // Without a set view, getView now reports the target's pixel size, so the root takes that size
    // at once instead of at the first draw.
    m_root->setSize(getView().getSize());
}

void Gui::setView(const sf::View& view)
{
    m_view = view;
    m_root->setSize(view.getSize());
}

sf::View Gui::getView() const
{
    // A view set by setView wins. Otherwise the view starts at the origin and has the target's
    // pixel size, or the root's own size when there is no target yet.
    if (m_view)
    {
        return *m_view;
    }
    const sf::Vector2f size = m_target ? sf::Vector2f(m_target->getSize()) : m_root->getSize();
    return sf::View(sf::FloatRect(0, 0, size.x, size.y));
}

sf::Vector2f Gui::toRoot(int x, int y) const
{
    if (!m_target)
    {
        // Without a target there is nothing to map through, so window pixels are taken one to one
        // as root coordinates.
        return sf::Vector2f(static_cast<float>(x), static_cast<float>(y));
    }
    // The mapping goes through the view's viewport and scale: with a view from the origin twice
    // the window's size, a click at pixel (100, 50) lands at (200, 100).
    return m_target->mapPixelToCoords(sf::Vector2i(x, y), getView());
}

bool Gui::handleEvent(sf::Event event)
{
    switch (event.type)
    {
    case sf::Event::MouseMoved:
        return mouseMoved(toRoot(event.mouseMove.x, event.mouseMove.y));
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
    {
        const sf::Vector2f point = toRoot(event.mouseButton.x, event.mouseButton.y);
        // Right and middle buttons change no hover, focus or press. The return value still tells
        // the caller whether the click fell on a widget that could take input.
        if (event.mouseButton.button != sf::Mouse::Left)
        {
            sf::Vector2f unused;
            return findInputTarget(point, unused) != nullptr;
        }
        return event.type == sf::Event::MouseButtonPressed ? mousePressed(point) : mouseReleased(point);
    }
    case sf::Event::MouseWheelScrolled:
        // Only the vertical wheel scrolls widgets; any other wheel is reported as not taken.
        if (event.mouseWheelScroll.wheel != sf::Mouse::VerticalWheel)
        {
            return false;
        }
        return mouseWheelScrolled(event.mouseWheelScroll.delta,
                                  toRoot(event.mouseWheelScroll.x, event.mouseWheelScroll.y));
    case sf::Event::MouseLeft:
        // The hovered widget gets mouseLeft, but the event is still reported as not taken.
        setHovered(nullptr);
        return false;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
    {
        // Keys go only to a focused widget that can take input now. One that is hidden, disabled,
        // under a hidden or disabled parent, or detached gets none.
        const Widget::Ptr focused = getFocusedWidget();
        if (!focused)
        {
            return false;
        }
        return event.type == sf::Event::KeyPressed ? focused->keyPressed(event.key)
                                                   : focused->keyReleased(event.key);
    }
    case sf::Event::TextEntered:
    {
        const Widget::Ptr focused = getFocusedWidget();
        return focused && focused->textEntered(event.text.unicode);
    }
    case sf::Event::LostFocus:
        // Only recorded here: draw reads it to stop advancing effects while the window is
        // unfocused.
        m_windowFocused = false;
        return false;
    case sf::Event::GainedFocus:
        m_windowFocused = true;
        return false;
    case sf::Event::Resized:
        // With a view set, the root keeps the view's size whatever the window does.
        if (m_target && !m_view)
        {
            m_root->setSize(sf::Vector2f(m_target->getSize()));
        }
        return false;
    default:
        return false;
    }
}

void Gui::draw()
{
    if (!m_target)
    {
        return;
    }
    // restart returns the time since the previous draw. The first reading, which covers the time
    // since construction, is dropped, and so is any time that passes while the window is
    // unfocused.
    const sf::Time elapsed = m_clock.restart();
    if (m_clockStarted && m_windowFocused)
    {
        updateTime(elapsed);
    }
    m_clockStarted = true;

    const sf::View view = getView();
    // Resized on every draw, so the root follows the target even when no Resized event arrived.
    m_root->setSize(view.getSize());
    // The game's view is saved and put back afterwards, so the GUI's view does not stay on the
    // target for the game's own drawing.
    const sf::View previous = m_target->getView();
    m_target->setView(view);
    m_root->drawWidget(*m_target, sf::RenderStates::Default, 1.f);
    m_target->setView(previous);
}

void Gui::updateTime(sf::Time elapsed)
{
    m_root->updateTime(elapsed);
}

bool Gui::loadWidgetsFromFile(const std::string& path, bool replaceExisting)
{
    // Binary mode hands the parser the bytes exactly as stored, line endings included.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        sf::err() << "Failed to load the GUI form \"" << path << "\": the file cannot be opened."
                  << std::endl;
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    // Only a hard read error refuses the file.
    if (file.bad())
    {
        sf::err() << "Failed to load the GUI form \"" << path << "\": the file cannot be read." << std::endl;
        return false;
    }
    // Images are looked up relative to the form's folder. For a bare file name parent_path is
    // empty, which gives the same lookup as loading from a string.
    const std::string directory = std::filesystem::path(path).parent_path().generic_string();
    return load(contents.str(), directory, path, replaceExisting);
}

bool Gui::loadWidgetsFromString(const std::string& text, bool replaceExisting)
{
    // With no directory, file names in the text are taken from the working folder, and messages
    // name the source as (text).
    return load(text, "", "(text)", replaceExisting);
}

bool Gui::load(const std::string& text, const std::string& formDirectory, const std::string& sourceName,
               bool replaceExisting)
{
    // The whole text is parsed first, so a syntax error anywhere refuses the form before any
    // widget is built.
    const FormParseResult parsed = FormParser::parse(text);
    if (!parsed.success)
    {
        sf::err() << "Failed to load the GUI form \"" << sourceName << "\", ";
        // An errorLine of 0 means the error has no line, so the message points at the end of the
        // file instead.
        if (parsed.errorLine > 0)
        {
            sf::err() << "line " << parsed.errorLine;
        }
        else
        {
            sf::err() << "at the end of the file";
        }
        sf::err() << ": " << parsed.error << std::endl;
        return false;
    }

    LoadContext context(formDirectory);
    std::vector<Widget::Ptr> widgets;
    FormLoadError error;
    // Widgets are built into a local list. A failure on the tenth widget therefore leaves the nine
    // already built unattached and the GUI untouched.
    if (!FormLoader::load(parsed.root, context, widgets, error))
    {
        sf::err() << "Failed to load the GUI form \"" << sourceName << "\", line " << error.line << ": "
                  << error.message << std::endl;
        return false;
    }

    // Existing widgets are removed only once the new form is known to be good.
    if (replaceExisting)
    {
        // This is Gui's own removeAllWidgets, which also clears the remembered hover, press and
        // focus.
        removeAllWidgets();
    }
    for (const Widget::Ptr& widget : widgets)
    {
        m_root->add(widget);
    }
    // Notes are remarks the loader collected without failing; each is printed once the widgets are
    // in place.
    for (const auto& [line, note] : context.getNotes())
    {
        sf::err() << "GUI form \"" << sourceName << "\", line " << line << ": " << note << "." << std::endl;
    }
    return true;
}

void Gui::add(const Widget::Ptr& widget, const std::string& name)
{
    m_root->add(widget, name);
}

bool Gui::remove(const Widget::Ptr& widget)
{
    if (widget)
    {
        // The widget leaves without a hover or pressed state and without the focus.
        widget->resetMouseState();
        widget->setFocused(false);
    }
    return m_root->remove(widget);
}

void Gui::removeAllWidgets()
{
    for (const Widget::Ptr& widget : m_root->getWidgets())
    {
        widget->resetMouseState();
        widget->setFocused(false);
    }
    m_root->removeAllWidgets();
    // The weak pointers are cleared as well. A removed widget the program still holds therefore
    // gets no later mouseLeft or mouseNoLongerDown from this Gui.
    m_hovered.reset();
    m_pressed.reset();
    m_focused.reset();
}

Widget::Ptr Gui::getFocusedWidget() const
{
    const Widget::Ptr focused = findFocusedWidget();
    // A focused widget that is hidden, disabled or no longer under this root counts as no focus.
    return focused && acceptsInput(*focused) ? focused : nullptr;
}

bool Gui::isTextInputFocused() const
{
    const Widget::Ptr focused = getFocusedWidget();
    return focused && focused->takesTextInput();
}

Widget::Ptr Gui::findFocusedWidget() const
{
    // The remembered widget is used only while it still reports being focused. The program may
    // have unfocused it or focused another widget directly.
    Widget::Ptr focused = m_focused.lock();
    if (focused && focused->isFocused())
    {
        return focused;
    }
    // The program focused a widget itself (editBox->setFocused(true)).
    std::vector<Widget::Ptr> pending(m_root->getWidgets().rbegin(), m_root->getWidgets().rend());
    // Depth-first in drawing order: children are pushed in reverse so the first child is popped
    // next, and the first focused widget found is returned.
    while (!pending.empty())
    {
        const Widget::Ptr widget = pending.back();
        pending.pop_back();
        if (widget->isFocused())
        {
            return widget;
        }
        if (widget->isContainer())
        {
            const auto& children = static_cast<const Container&>(*widget).getWidgets();
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
    return nullptr;
}

void Gui::unfocusAllWidgets()
{
    setFocused(nullptr);
}

Widget::Ptr Gui::findInputTarget(sf::Vector2f point, sf::Vector2f& pointInWidget) const
{
    Widget::Ptr widget = m_root->findWidgetAt(point, pointInWidget);
    return widget && acceptsInput(*widget) ? widget : nullptr;
}

bool Gui::acceptsInput(const Widget& widget) const
{
    const Widget* current = &widget;
    // Walks up through the parents. Reaching the root proves the widget is still attached here;
    // running out of parents first means it is not.
    while (current)
    {
        // The root is checked before its own visibility and enabled state, so those never block
        // input.
        if (current == m_root.get())
        {
            return true;
        }
        if (!current->isVisible() || !current->isEnabled())
        {
            return false;
        }
        current = current->getParent();
    }
    return false;
}

sf::Vector2f Gui::toWidget(const Widget& widget, sf::Vector2f point) const
{
    // Undoes every transform from the root down, giving the point in the widget's own coordinates
    // even when it lies outside the widget.
    return widget.getAbsoluteTransform().getInverse().transformPoint(point);
}

void Gui::setHovered(const Widget::Ptr& widget)
{
    const Widget::Ptr previous = m_hovered.lock();
    // The same widget again gets no second mouseEntered, so entered and left calls stay paired.
    if (previous == widget)
    {
        return;
    }
    if (previous)
    {
        previous->mouseLeft();
    }
    if (widget)
    {
        widget->mouseEntered();
    }
    m_hovered = widget;
}

void Gui::setFocused(const Widget::Ptr& widget)
{
    const Widget::Ptr previous = findFocusedWidget();
    // A widget that is focused again is not told to lose the focus first.
    if (previous && previous != widget)
    {
        previous->setFocused(false);
    }
    if (widget)
    {
        widget->setFocused(true);
    }
    // Stored even when empty, so a click on empty space also clears the remembered focus.
    m_focused = widget;
}

bool Gui::mouseMoved(sf::Vector2f point)
{
    sf::Vector2f local;
    const Widget::Ptr target = findInputTarget(point, local);
    setHovered(target);
    if (target)
    {
        target->mouseMoved(local);
    }
    // A widget held down (a scrollbar being dragged) follows the mouse wherever it goes.
    const Widget::Ptr pressed = m_pressed.lock();
    // A pressed widget that is also the target already got this move, so it is not sent twice.
    if (pressed && pressed != target && acceptsInput(*pressed))
    {
        pressed->mouseMoved(toWidget(*pressed, point));
    }
    return target != nullptr;
}

bool Gui::mousePressed(sf::Vector2f point)
{
    sf::Vector2f local;
    const Widget::Ptr target = findInputTarget(point, local);
    setHovered(target);
    // Clicking empty space unfocuses everything. Clicking a widget that cannot gain focus leaves
    // the focus where it was.
    if (!target || target->canGainFocus())
    {
        setFocused(target);
    }
    // Stored even when empty, so a press on nothing clears any earlier pressed widget.
    m_pressed = target;
    if (target)
    {
        // Hover and focus are settled before the widget hears of the press, so its handler already
        // sees itself focused.
        target->mousePressed(local);
    }
    return target != nullptr;
}

bool Gui::mouseReleased(sf::Vector2f point)
{
    sf::Vector2f local;
    const Widget::Ptr target = findInputTarget(point, local);
    const Widget::Ptr pressed = m_pressed.lock();
    // Cleared before any handler runs, so events raised from inside a release handler find no
    // pressed widget.
    m_pressed.reset();
    setHovered(target);
    // Handlers run inside mouseReleased and may replace every widget; the local pointers keep
    // the two involved alive until this returns.
    if (target)
    {
        // The second argument is true only when the press began on this same widget.
        target->mouseReleased(local, target == pressed);
    }
    if (pressed && pressed != target)
    {
        // A widget pressed and released elsewhere is told the button is up, with no release call
        // of its own.
        pressed->mouseNoLongerDown();
    }
    return target != nullptr;
}

bool Gui::mouseWheelScrolled(float delta, sf::Vector2f point)
{
    sf::Vector2f local;
    const Widget::Ptr target = findInputTarget(point, local);
    // The scroll goes to the widget under the mouse, not the focused one, and counts only if that
    // widget used it.
    return target && target->mouseWheelScrolled(delta, local);
}

} // namespace kestrel::gui
