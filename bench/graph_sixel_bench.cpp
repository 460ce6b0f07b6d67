// Speed of showing the trajectory graph of the sample load as a sixel image (or a kitty
// graphics image): drawing it at the text area's pixel size, encoding it and writing it
// with its captions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

#include "calculators/trajectory_graph.h"
#include "engine/load_state.h"
#include "platform/terminal_sixel.h"
#include "quiet_console.h"
#include "sample_load.h"
#include "screen/graph_canvas.h"
#include "screen/text_screen.h"

namespace {
// Shows the graph at once: time passes when asked to, a key is always waiting, and
// pixels are taken. The screen read with the key is the graph's, captions and all.
class ImmediateConsole : public QuietConsole {
 public:
  bool key_waiting() override { return true; }
  uint16_t read_key() override {
    graph_screen = screen_shown();
    return 0x1C0D;
  }
  void pause(int milliseconds) override { now += milliseconds; }
  long long clock_milliseconds() override { return now; }
  PixelArea pixel_area() override { return area; }
  bool show_pixels(const uint8_t*, int, int) override { return true; }
  TextScreen graph_screen;
  PixelArea area;
  long long now = 0;
};

// Arguments: the terminal's cell width and height in pixels, and 1 for the kitty
// graphics protocol instead of sixel.
void graph_as_sixel(benchmark::State& state) {
  LoadSlot current_load = derived_load(sample_texts);
  auto graph_canvas_owner = std::make_unique<GraphCanvas>();
  GraphCanvas& graph_canvas = *graph_canvas_owner;
  ImmediateConsole console;
  int cell_height = static_cast<int>(state.range(1));
  console.area = PixelArea{80 * static_cast<int>(state.range(0)), 25 * cell_height};
  Display display{console};
  // Looks of a terminal not described: the captions' colours send no bytes.
  auto unknown_terminal = std::make_unique<TerminalDescription>();
  int null_device = open("/dev/null", O_WRONLY);
  std::size_t written = 0;
  for (auto _ : state) {
    show_graph(display, current_load, graph_canvas);
    const GraphPicture& picture = graph_canvas.picture;
    PixelImage image{picture.pixels.data(), picture.width, picture.height};
    std::string bytes =
        state.range(2) == 1
            ? kitty_presentation(image, console.graph_screen, *unknown_terminal)
            : sixel_presentation(image, 25, console.graph_screen, *unknown_terminal);
    written = bytes.size();
    benchmark::DoNotOptimize(write(null_device, bytes.data(), bytes.size()));
  }
  close(null_device);
  state.counters["bytes"] = static_cast<double>(written);
}
BENCHMARK(graph_as_sixel)
    ->Args({10, 20, 0})
    ->Args({8, 16, 0})
    ->Args({12, 24, 0})
    ->Args({12, 24, 1})
    ->Unit(benchmark::kMillisecond);
}  // namespace
