#pragma once

#include "gui/EditBoxRenderer.h"
#include "gui/Signal.h"
#include "gui/Widget.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <string>
#include <vector>

namespace kestrel::gui
{

// A one-line box the player types into, such as the address on the join screen. A click gives it
// the focus and puts the caret at the nearest character; a click elsewhere takes the focus away.
// While focused it takes typed characters (sf::Event::TextEntered) at the caret and the editing
// keys, and draws a caret that blinks on the Gui's time. Text wider than the box scrolls sideways
// so that the caret stays in view.
//
// Keys and the game: while an editable edit box has the focus, Gui::isTextInputFocused() is true
// and Gui::handleEvent returns true for every TextEntered event and for the key events the box
// takes: letters, digits, punctuation, Space, the shift keys, BackSpace, Delete, Left, Right,
// Home, End, Return and Ctrl+V. It leaves to the game Escape, Tab, Up, Down, PageUp, PageDown,
// Insert, F1 to F15, Pause, Menu, Ctrl chords but Ctrl+V, and every key with Alt or System held
// (Alt+Enter). A game that acts on keys before handing them to the GUI (the M mute key) asks
// Gui::isTextInputFocused() first.
class EditBox : public Widget
{
public:
    using Ptr = std::shared_ptr<EditBox>;

    enum class Alignment
    {
        Left,
        Center,
        Right
    };

    EditBox();
    static Ptr create();

    // Replaces the text (control characters dropped, cut to the maximum) and puts the caret at its
    // end; onTextChange fires when the text differs from before.
    void setText(const std::string& text);
    std::string getText() const;
    // Grey hint shown while the text is empty.
    void setDefaultText(const std::string& text);
    std::string getDefaultText() const;
    // Characters the player may type; 0 for no limit. A shorter limit cuts the text.
    void setMaximumCharacters(std::size_t maximum);
    std::size_t getMaximumCharacters() const { return m_maximumCharacters; }
    // 0 fits the text to the box's height.
    void setTextSize(unsigned int size) { m_textSize = size; }
    unsigned int getTextSize() const { return m_textSize; }
    // Where text that fits is placed; text that does not fit always starts at the left.
    void setAlignment(Alignment alignment) { m_alignment = alignment; }
    Alignment getAlignment() const { return m_alignment; }
    // A read-only box still takes the focus and moves its caret, but the player cannot change its
    // text (the program still can).
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // The number of characters before the caret, at most the text's length.
    void setCaretPosition(std::size_t position);
    std::size_t getCaretPosition() const { return m_caret; }
    // Whether the blinking caret is in its visible half; it is drawn only while the box is focused.
    bool isCaretShown() const { return m_caretShown; }

    EditBoxRenderer* getRenderer() { return &m_renderer; }
    const EditBoxRenderer* getRenderer() const { return &m_renderer; }

    // Handlers take no argument or the text (const std::string&).
    Signal<const std::string&> onTextChange;
    // Return pressed while focused (also in a read-only box).
    Signal<const std::string&> onReturnKeyPress;

    // Half a blink: the caret shows this long, then hides this long.
    static constexpr float BlinkSeconds = 0.5f;

    void setFocused(bool focused) override;
    void updateTime(sf::Time elapsed) override;
    void mousePressed(sf::Vector2f point) override;
    bool keyPressed(const sf::Event::KeyEvent& key) override;
    bool keyReleased(const sf::Event::KeyEvent& key) override;
    bool textEntered(sf::Uint32 character) override;
    bool takesTextInput() const override { return !m_readOnly; }

    bool loadProperty(const std::string& key, const FormValue& value, LoadContext& context,
                      std::string& error) override;
    void resetRenderer() override;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states, float opacity) const override;
    void bindRendererKeys(RendererKeys& keys) override;

private:
    // Whether the box acts on the key, and so reports it as taken.
    bool takesKey(const sf::Event::KeyEvent& key) const;
    // Inserts the printable characters of the text at the caret, as many as the maximum leaves room for.
    void insert(const sf::String& typed);
    void erase(std::size_t position);
    void moveCaret(std::size_t position);
    void changed();
    void restartBlink();
    unsigned int getDrawnTextSize(float innerHeight) const;

    sf::String m_text;
    sf::String m_defaultText;
    std::size_t m_maximumCharacters = 0;
    unsigned int m_textSize = 13;
    Alignment m_alignment = Alignment::Left;
    bool m_readOnly = false;
    std::size_t m_caret = 0;
    bool m_caretShown = true;
    sf::Time m_blinkTime;
    EditBoxRenderer m_renderer = EditBoxRenderer::defaultLook();

    // How far the text is scrolled to the left, in pixels; kept between frames so that the view
    // only moves when the caret would leave it.
    mutable float m_scroll = 0;
    mutable sf::Text m_drawnText;
    // Where the caret goes before each character and after the last, from the text's left edge,
    // measured again only when the text, font, size or style change.
    mutable std::vector<float> m_caretStops;
    mutable sf::String m_measuredText;
    mutable const sf::Font* m_measuredFont = nullptr;
    mutable unsigned int m_measuredSize = 0;
    mutable sf::Uint32 m_measuredStyle = 0;
    // Where the text's left edge was last drawn, in the box's coordinates: a click picks the
    // nearest caret stop of what it saw.
    mutable float m_drawnTextLeft = 0;
};

} // namespace kestrel::gui
