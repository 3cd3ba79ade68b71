// What the widget toolkit costs for a screen of 200 widgets: reading the form file (parse only,
// and parse plus building the widgets) and drawing it in a 1920x1080 window. The draw needs a
// display (Xvfb); compare it with the empty frame of the same run, not with other runs.
#include "gui/Gui.h"
#include "gui/detail/FormParser.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

// Built with generic_string so the separators are forward slashes; the trailing slash lets the
// form append an image name such as logo.png directly.
const std::string ImageFolder = fs::path(WOBBLETON_TEST_DATA_DIR).generic_string() + "/gui/images/";

// 10 panels of 10 children each, and 90 widgets at the top level: 200 widgets in all, with
// shared renderers, layouts and one image used by many pictures.
std::string makeForm()
{
    std::ostringstream form;
    form << "Renderer.1 { BackgroundColor = #2E3440; BackgroundColorHover = #3B4252; BorderColor = #88C0D0;\n"
            "  Borders = (2); RoundedBorderRadius = 8; TextColor = #ECEFF4; }\n"
            "Renderer.2 { BackgroundColor = rgba(236, 239, 244, 230); BorderColor = #4C566A; Borders = (1);\n"
            "  Padding = (6); }\n";
    for (int panel = 0; panel < 10; ++panel)
    {
        // Panels sit in two rows of five, 190 apart across and 420 down: panel 7 lands at (20 +
        // 2*190, 20 + 1*420) = (400, 440).
        form << "Panel.Panel" << panel << " {\n  Position = (" << 20 + (panel % 5) * 190 << ", "
             << 20 + (panel / 5) * 420 << ");\n  Size = (180, 400);\n  Renderer = &2;\n"
             << "  Label.Title" << panel << " { Position = (0, 0); Text = \"Panel " << panel
             << "\"; TextSize = 20; }\n";
        for (int button = 0; button < 6; ++button)
        {
            // Buttons step down 36 at a time for a height of 32, leaving 4 between them: button 5
            // starts 4 + 5*36 = 184 below the title.
            form << "  Button.Button" << panel << "_" << button << " { Position = (0, title" << panel
                 << ".bottom + " << 4 + button * 36 << "); Size = (&.iw, 32); Text = \"Choice " << button
                 << "\"; TextSize = 16; Renderer = &1; }\n";
        }
        form << "  Picture.Icon" << panel
             << " { Position = (&.iw - 32, 0); Size = (32, 32); Renderer { Texture = \"" << ImageFolder
             << "logo.png\"; } }\n"
             << "  ListBox.List" << panel
             << " { Position = (0, 260); Size = (&.iw, 60); ItemHeight = 18; Items = [a, b, c, d, e]; }\n"
             << "  TextArea.Text" << panel
             << " { Position = (0, 324); Size = (&.iw, 60); Text = \"Some words that wrap in the panel\"; }\n"
             << "}\n";
    }
    for (int i = 0; i < 40; ++i)
    {
        // Four columns 225 apart from x 1000: the last button, 39, sits at (1675, 470), and its
        // width of 215 ends at 1890, inside the 1920-wide screen.
        form << "Button.Top" << i << " { Position = (" << 1000 + (i % 4) * 225 << ", " << 20 + (i / 4) * 50
             << "); Size = (215, 40); Text = \"Top button " << i << "\"; TextSize = 18; Renderer = &1; }\n";
    }
    for (int i = 0; i < 20; ++i)
    {
        form << "Label.Note" << i << " { Position = (" << 1000 + (i % 4) * 225 << ", " << 540 + (i / 4) * 30
             << "); Text = \"Note number " << i << "\"; TextSize = 16; Renderer { TextColor = white; } }\n";
    }
    for (int i = 0; i < 20; ++i)
    {
        // Chairs stand 45 apart in one row, turned by 18 more degrees each, so they cover 0 to 342
        // degrees; chair 19 sits at x 1855.
        form << "Picture.Chair" << i << " { Position = (" << 1000 + i * 45 << ", 700); Size = (32, 64);"
             << " Origin = (0.5, 0.021); Rotation = " << i * 18 << "; Renderer { Texture = \"" << ImageFolder
             << "chair.png\"; } }\n";
    }
    for (int i = 0; i < 10; ++i)
    {
        form << "TextArea.Score" << i << " { Position = (" << 1000 + (i % 5) * 180 << ", "
             << 800 + (i / 5) * 90 << "); Size = (170, 80); TextSize = 24; Text = \"" << i * 7 << "\"; }\n";
    }
    return form.str();
}

const fs::path& formPath()
{
    // The static local runs the lambda once, on the first call, so the file is written once and
    // shared by the load and draw benchmarks; it is left in the temporary folder afterwards.
    static const fs::path path = []
    {
        const fs::path file = fs::temp_directory_path() / "kestrel_gui_bench_200_widgets.txt";
        std::ofstream(file) << makeForm();
        return file;
    }();
    return path;
}

void BM_ParseForm200(benchmark::State& state)
{
    // Parsing the string straight from makeForm keeps file reading out of the timed loop.
    const std::string text = makeForm();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kestrel::gui::FormParser::parse(text));
    }
    // Bytes processed are iterations times the form's length, so the report shows parse throughput
    // in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseForm200)->Unit(benchmark::kMicrosecond);

void BM_LoadForm200(benchmark::State& state)
{
    kestrel::gui::Gui gui;
    gui.setSize({1920, 1080});
    const std::string path = formPath().string();
    for (auto _ : state)
    {
        // The same Gui is reloaded on every iteration; a failure flags the run and leaves the loop
        // at once.
        if (!gui.loadWidgetsFromFile(path, true))
        {
            state.SkipWithError("the form did not load");
            break;
        }
    }
    // A fixed figure matching what makeForm writes, not a count taken from the Gui.
    state.counters["widgets"] = 200;
}
BENCHMARK(BM_LoadForm200)->Unit(benchmark::kMillisecond);

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    // Both a missing and an empty DISPLAY count as no display, so the draw benchmarks skip instead
    // of trying to open a window.
    return display && *display;
}

sf::RenderWindow& window()
{
    // One window, created on first use, serves both draw benchmarks, so the empty frame and the
    // form frame share the same surface.
    static sf::RenderWindow instance(sf::VideoMode(1920, 1080), "gui benchmark", sf::Style::None);
    return instance;
}

void BM_DrawEmptyFrame(benchmark::State& state)
{
    if (!hasDisplay())
    {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    for (auto _ : state)
    {
        // The baseline: clear and display with nothing drawn, to subtract from BM_DrawForm200's
        // time.
        window().clear(sf::Color::Black);
        window().display();
    }
}
BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMillisecond);

void BM_DrawForm200(benchmark::State& state)
{
    if (!hasDisplay())
    {
        state.SkipWithError("needs a display (Xvfb)");
        return;
    }
    kestrel::gui::Gui gui(window());
    if (!gui.loadWidgetsFromFile(formPath().string()))
    {
        state.SkipWithError("the form did not load");
        return;
    }
    for (auto _ : state)
    {
        // The same clear and display as the empty frame, so the difference between the two runs is
        // gui.draw.
        window().clear(sf::Color::Black);
        gui.draw();
        window().display();
    }
}
BENCHMARK(BM_DrawForm200)->Unit(benchmark::kMillisecond);

} // namespace
