// The game with a standing snake of many cells, for the browser tests and
// figures that need a long snake without playing one: the page's address
// says how many cells (standing.html?cells=N, 0 to 8,453, default 1,000),
// laid row by row through the interior from (1, 1), the snake heading
// nowhere, so every frame draws the same picture. Everything else is the
// game as the page runs it.
#include <emscripten.h>

#include "app/main.h"
#include "game/world.h"

namespace {

const int kInteriorWidth = 107;
const int kInteriorHeight = 79;

// clang-format off
EM_JS(int, StandingCells, (), {
  var cells = Number(new URLSearchParams(location.search).get("cells") || 1000);
  return Number.isFinite(cells) ? cells : -1;
});
// clang-format on

void LayOutStandingSnake(int length) {
  world = GameWorld();
  BuildWalls();
  for (int i = 0; i < length; ++i) {
    int row = i / kInteriorWidth;
    int column = i % kInteriorWidth;
    int x = row % 2 == 0 ? 1 + column : kInteriorWidth - column;
    world.snakeX.push_back(static_cast<float>(x));
    world.snakeY.push_back(static_cast<float>(1 + row));
    world.snakeZ.push_back(0.0f);
  }
  PlaceFood();
  world.newGame = false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand) {
  int cells = StandingCells();
  if (cells < 0 || cells > kInteriorWidth * kInteriorHeight) {
    EM_ASM({ console.error("standing game: cells must be 0 to " + $0); }, kInteriorWidth * kInteriorHeight);
    return 2;
  }
  LayOutStandingSnake(cells);
  return AppMain(instance, previous, commandLine, showCommand);
}
