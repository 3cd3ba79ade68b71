#pragma once

#include "gui/Duration.h"
#include "gui/Layout.h"
#include "gui/ShowEffectType.h"
#include "gui/Signal.h"
#include "gui/StateValues.h"
#include "gui/detail/FormNode.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::gui
{

class Container;
class LoadContext;
class RendererKeys;

// Everything on screen is a widget: it has a name, a place in its parent's content area, a size,
// an origin it turns about, visibility, user data and a look (its renderer). Position and size
// may be layouts that follow other widgets.
class Widget : public std::enable_shared_from_this<Widget>
{
public:
    using Ptr = std::shared_ptr<Widget>;

    explicit Widget(std::string type);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // The type as form files write it: "Button", "Label", ...
    const std::string& getWidgetType() const { return m_type; }
    void setWidgetName(const std::string& name) { m_name = name; }
    const std::string& getWidgetName() const { return m_name; }

    // Where the origin point sits in the parent's content area. Setting it ends a running slide.
    void setPosition(const Layout2d& position);
    void setPosition(float x, float y) { setPosition(Layout2d(x, y)); }
    void setPosition(sf::Vector2f position) { setPosition(Layout2d(position)); }
    sf::Vector2f getPosition() const;

    void setSize(const Layout2d& size);
    void setSize(float width, float height) { setSize(Layout2d(width, height)); }
    void setSize(sf::Vector2f size) { setSize(Layout2d(size)); }
    sf::Vector2f getSize() const;
    // Size of the content area children are placed in; zero for widgets without children.
    virtual sf::Vector2f getInnerSize() const { return {0, 0}; }

    // The origin as fractions of the size: (0, 0) top-left, (1, 1) bottom-right.
    void setOrigin(float x, float y) { m_origin = {x, y}; }
    void setOrigin(sf::Vector2f origin) { m_origin = origin; }
    sf::Vector2f getOrigin() const { return m_origin; }

    // Degrees clockwise about the rotation origin (the origin unless set apart); kept as given.
    void setRotation(float degrees) { m_rotation = degrees; }
    float getRotation() const { return m_rotation; }
    void setRotationOrigin(sf::Vector2f origin) { m_rotationOrigin = origin; }

    void setScale(sf::Vector2f scale) { m_scale = scale; }
    sf::Vector2f getScale() const { return m_scale; }
    void setScaleOrigin(sf::Vector2f origin) { m_scaleOrigin = origin; }

    // A hidden widget is not drawn, gets no input, and its running effect waits.
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    // A disabled widget gets no mouse or keyboard input.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // User data is always text; a widget may have none.
    void setUserData(std::string data) { m_userData = std::move(data); }
    bool hasUserData() const { return m_userData.has_value(); }
    // The user data, or an empty string when there is none.
    const std::string& getUserData() const;

    // Opacity of the whole widget, 0..1 (the renderer's "Opacity").
    void setOpacity(float opacity) { m_opacity = opacity; }
    float getOpacity() const { return m_opacity; }

    // Makes the widget visible at once and lets it appear with the effect over the duration.
    // A slide that has not finished jumps to its end first.
    void showWithEffect(ShowEffectType type, Duration duration);
    bool isEffectRunning() const;
    Signal<ShowEffectType> onShowEffectFinish;

    Container* getParent() const { return m_parent; }
    bool isFocused() const { return m_focused; }

    // From the widget's own coordinates (0, 0 = its top-left corner) to its parent's content area.
    sf::Transform getTransform() const;
    // From the widget's own coordinates to the root's (the window's pixels).
    sf::Transform getAbsoluteTransform() const;

    // ---- Called by containers and the root ----

    // Draws the widget (if visible) through the parent's transform.
    void drawWidget(sf::RenderTarget& target, sf::RenderStates states, float parentOpacity) const;
    // Advances running effects; only visible widgets move on.
    virtual void updateTime(sf::Time elapsed);
    // Whether the point, in the widget's own coordinates, catches the mouse.
    virtual bool isMouseOnWidget(sf::Vector2f point) const;
    virtual void mousePressed(sf::Vector2f point);
    virtual void mouseReleased(sf::Vector2f point, bool pressedHere);
    virtual void mouseMoved(sf::Vector2f point);
    virtual void mouseEntered();
    virtual void mouseLeft();
    virtual void mouseNoLongerDown();
    virtual bool mouseWheelScrolled(float delta, sf::Vector2f point);
    // Keys and typed characters go to the focused widget; true when it took them.
    virtual bool keyPressed(const sf::Event::KeyEvent& key);
    virtual bool keyReleased(const sf::Event::KeyEvent& key);
    virtual bool textEntered(sf::Uint32 character);
    // Whether typing goes into the widget while it has the focus (the game then leaves letters alone).
    virtual bool takesTextInput() const { return false; }
    // Only one widget of a tree holds the focus: focusing one takes it from the others. A hidden or
    // disabled widget does not take it.
    virtual void setFocused(bool focused);
    // Whether the widget takes the focus at all; one that does not (an open combo box's list)
    // leaves it where it was when clicked.
    virtual bool canGainFocus() const { return true; }
    // Forgets hover and pressed state, as when the widget is hidden.
    virtual void resetMouseState();
    virtual bool isContainer() const { return false; }

    // Finds the widget a layout names: one of this container's children first, then a sibling.
    // Names in layouts are matched without regard to case.
    const Widget* findLayoutReference(std::string_view name) const;

    // ---- Loading from a form ----

    // A widget key of this type (not one of the common ones); unknown keys are ignored.
    virtual bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                              std::string& error);
    // Replaces the look with the hard-coded fallbacks before a form's renderer section is applied.
    virtual void resetRenderer();
    // One renderer key: first the widget type's own (see bindRendererKeys), then the ones of every
    // widget; an unknown key fails, naming itself.
    virtual bool setRendererProperty(const std::string& key, const FormValue& value, LoadContext& context,
                                     std::string& error);
    // A nested renderer section, such as Scrollbar { ... }.
    virtual bool setRendererSection(const FormNode& section, LoadContext& context, std::string& error);
    // Called once all of a widget's keys are read, for keys that depend on one another.
    virtual bool finishLoading(LoadContext& context, std::string& error);
    // Whether child widget sections belong inside (only containers take them).
    virtual bool takesChildSections() const { return false; }

    friend class Container;

protected:
    // Draws in the widget's own coordinates; states already hold the widget's transform.
    virtual void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const;
    // The size when none was given, for widgets that size themselves.
    virtual sf::Vector2f getContentSize() const { return {0, 0}; }
    // Names the renderer keys and sections of this widget type and the fields of its look they set.
    virtual void bindRendererKeys(RendererKeys&) {}
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    const Layout2d& getSizeLayout() const { return m_size; }
    bool isAutoSized() const { return m_autoSize; }

    // The renderer's font, else the default font; may be empty when no font can be read.
    std::shared_ptr<const sf::Font> getFont() const;
    StateFlags getStateFlags() const;
    bool isMouseHovering() const { return m_mouseHover; }
    bool isMouseDown() const { return m_mouseDown; }
    bool usesTransparentTexture() const { return m_transparentTexture; }

    bool unknownRendererProperty(const std::string& key, std::string& error) const;

private:
    struct Animation
    {
        bool running = false;
        sf::Time elapsed;
        sf::Time duration;
        float progress() const;
    };

    void finishMove();

    std::string m_type;
    std::string m_name;
    Container* m_parent = nullptr;

    Layout2d m_position;
    Layout2d m_size;
    bool m_autoSize = false;
    sf::Vector2f m_origin{0, 0};
    std::optional<sf::Vector2f> m_rotationOrigin;
    std::optional<sf::Vector2f> m_scaleOrigin;
    float m_rotation = 0;
    sf::Vector2f m_scale{1, 1};
    bool m_visible = true;
    bool m_enabled = true;
    std::optional<std::string> m_userData;

    float m_opacity = 1;
    std::optional<float> m_opacityDisabled;
    std::shared_ptr<const sf::Font> m_font;
    bool m_transparentTexture = false;

    bool m_mouseHover = false;
    bool m_mouseDown = false;
    bool m_focused = false;

    Animation m_move;
    ShowEffectType m_moveType = ShowEffectType::SlideFromBottom;
    sf::Vector2f m_moveStart;
    sf::Vector2f m_moveEnd;
    Animation m_fade;
    Animation m_grow;
};

} // namespace kestrel::gui
