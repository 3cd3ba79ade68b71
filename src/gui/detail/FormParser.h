#pragma once

#include "gui/detail/FormNode.h"

#include <string>
#include <string_view>

namespace kestrel::gui
{

struct FormParseResult
{
    bool success = false;
    FormNode root;
    std::string error; // what was expected or found, without the line
    int errorLine = 0; // 0 when the problem was met at the end of the text
};

// The first stage of reading a form file: text into a tree of sections and raw values. It knows
// nothing of widgets, depends only on the bytes it is given, and never throws.
class FormParser
{
public:
    static FormParseResult parse(std::string_view text);

private:
    explicit FormParser(std::string_view text);

    bool parseFile(FormNode& root);
    bool parseSectionBody(FormNode& section, int depth);
    bool parseEntry(FormNode& section, int depth, const char* endOfTextMessage);
    bool parseAssignment(FormNode& section, const std::string& key, int keyLine, int depth);
    bool parseNestedSection(FormNode& parent, const std::string& name, int nameLine, int depth);
    bool readName(std::string& name);
    bool readValue(std::string& value);
    bool skipQuoted(std::string& out);
    bool skipWhiteSpaceAndComments();
    bool skipBlockComment();
    void skipLineComment();

    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return m_text[m_pos]; }
    bool startsComment() const;
    int lineAt(std::size_t pos);
    bool fail(const std::string& message);
    bool failAtEnd(const std::string& message);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_countedPos = 0;
    int m_countedLine = 1;
    std::string m_error;
    int m_errorLine = 0;
};

} // namespace kestrel::gui
