#pragma once

#include <SFML/System/Err.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace kestrel::gui::test
{

// Tests that draw or measure text need a display (Xvfb in CI); without one they are skipped.
inline bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

#define KESTREL_REQUIRE_DISPLAY()                                                                            \
    do                                                                                                       \
    {                                                                                                        \
        if (!::kestrel::gui::test::hasDisplay())                                                             \
        {                                                                                                    \
            GTEST_SKIP() << "needs a display (run under Xvfb)";                                              \
        }                                                                                                    \
    } while (false)

// Collects what is written to sf::err() while alive.
class ErrCapture
{
public:
    ErrCapture() : m_previous(sf::err().rdbuf(m_buffer.rdbuf())) {}
    ~ErrCapture() { sf::err().rdbuf(m_previous); }
    ErrCapture(const ErrCapture&) = delete;
    ErrCapture& operator=(const ErrCapture&) = delete;

    std::string text() const { return m_buffer.str(); }

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

inline std::string fixture(const std::string& name)
{
    return std::string(WOBBLETON_TEST_DATA_DIR) + "/gui/" + name;
}

// A folder of its own for a test, removed afterwards.
class TempFolder
{
public:
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("kestrel_gui_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    std::string write(const std::string& name, const std::string& contents) const
    {
        const std::filesystem::path file = m_path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
        return file.generic_string();
    }

private:
    std::filesystem::path m_path;
};

} // namespace kestrel::gui::test
