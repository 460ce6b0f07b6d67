// Speed of showing the trajectory graph of the sample load as a sixel image (or a kitty
// graphics image): drawing it at the text area's pixel size, encoding it and writing it
// with its captions; the bytes written, beside those of a palette PNG of the same
// picture as libpng writes it by default.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#if KORDAX_BENCH_PNG
#include <png.h>
#endif
#include <unistd.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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

// The bytes of a PNG of the picture's PC colours through a 16-entry colour map, which
// libpng writes four bits a pixel; 0 without libpng.
std::size_t palette_png_bytes(const GraphPicture& picture) {
#if KORDAX_BENCH_PNG
  constexpr std::array<unsigned, 16> pc_colours = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  std::vector<uint8_t> colour_map;
  for (unsigned rgb : pc_colours) {
    for (int shift = 16; shift >= 0; shift -= 8) colour_map.push_back(rgb >> shift & 0xFF);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  png_alloc_size_t size = 0;
  if (png_image_write_get_memory_size(image, size, 0, picture.pixels.data(), 0,
                                      colour_map.data()) == 0) {
    return 0;
  }
  return size;
#else
  (void)picture;
  return 0;
#endif
}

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
  std::size_t png = palette_png_bytes(graph_canvas.picture);
  state.counters["palette_png_bytes"] = static_cast<double>(png);
  if (png > 0)
    state.counters["bytes_per_png_byte"] = static_cast<double>(written) / static_cast<double>(png);
}
BENCHMARK(graph_as_sixel)
    ->Args({10, 20, 0})
    ->Args({8, 16, 0})
    ->Args({12, 24, 0})
    ->Args({12, 24, 1})
    ->Args({10, 20, 1})
    ->Args({8, 16, 1})
    ->Unit(benchmark::kMillisecond);
}  // namespace
