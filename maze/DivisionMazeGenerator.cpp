/*
 * Cuts a grid into a maze with a work queue: GenerateMaze closes the border and queues the whole
 * grid, then each divide call draws one line with one gap and queues both halves. The halves are
 * smaller than their parent and never empty, so the queue runs dry.
 */
#include "maze/DivisionMazeGenerator.h"

#include "platform/core/Random.h"

namespace ts {

void DivisionMazeGenerator::GenerateMaze() {
  for (int r = 0; r < mMazeRows; ++r) {
    GetMazeCell(r, 0)->WallLeft = true;
    GetMazeCell(r, mMazeColumns - 1)->WallRight = true;
  }
  for (int c = 0; c < mMazeColumns; ++c) {
    GetMazeCell(0, c)->WallBack = true;
    GetMazeCell(mMazeRows - 1, c)->WallFront = true;
  }

  rectsToDivide.push(IntRect{.left = 0, .right = mMazeColumns, .top = mMazeRows, .bottom = 0});
  while (!rectsToDivide.empty()) {
    IntRect rect = rectsToDivide.front();
    rectsToDivide.pop();
    const int width = rect.right - rect.left;
    const int height = rect.top - rect.bottom;
    if (width >= 2 && height >= 2) {
      if (width > height) {
        divideVertical(rect);
      } else if (height > width) {
        divideHorizontal(rect);
      } else if (Random::Range(0, 100) >= 43) {
        // For a square the draw decides: 57 of the 100 values, 43 to 99, split it vertically.
        divideVertical(rect);
      } else {
        divideHorizontal(rect);
      }
    } else if (width >= 2) {
      divideVertical(rect);
    } else if (height >= 2) {
      divideHorizontal(rect);
    }
    // A rectangle below 2 x 2 on both axes is done.
  }
}

void DivisionMazeGenerator::divideVertical(IntRect rect) {
  // The upper bound is exclusive, so column c + 1 stays inside: columns 0 to 4 give c from 0 to 3,
  // and c = 3 leaves halves of 4 and 1 columns.
  const int c = Random::Range(rect.left, rect.right - 1);
  for (int r = rect.bottom; r < rect.top; ++r) {
    GetMazeCell(r, c)->WallRight = true;
    GetMazeCell(r, c + 1)->WallLeft = true;
  }
  // In a rectangle one row high the gap takes that row, so the strip stays an open corridor.
  const int gap = Random::Range(rect.bottom, rect.top);
  GetMazeCell(gap, c)->WallRight = false;
  GetMazeCell(gap, c + 1)->WallLeft = false;

  rectsToDivide.push(
      IntRect{.left = rect.left, .right = c + 1, .top = rect.top, .bottom = rect.bottom});
  rectsToDivide.push(
      IntRect{.left = c + 1, .right = rect.right, .top = rect.top, .bottom = rect.bottom});
}

void DivisionMazeGenerator::divideHorizontal(IntRect rect) {
  const int r = Random::Range(rect.bottom, rect.top - 1);
  for (int k = rect.left; k < rect.right; ++k) {
    GetMazeCell(r, k)->WallFront = true;
    GetMazeCell(r + 1, k)->WallBack = true;
  }
  const int gap = Random::Range(rect.left, rect.right);
  // Both flags of the shared edge are cleared, since either one alone still makes a wall.
  GetMazeCell(r, gap)->WallFront = false;
  GetMazeCell(r + 1, gap)->WallBack = false;

  rectsToDivide.push(
      IntRect{.left = rect.left, .right = rect.right, .top = r + 1, .bottom = rect.bottom});
  rectsToDivide.push(
      IntRect{.left = rect.left, .right = rect.right, .top = rect.top, .bottom = r + 1});
}

}  // namespace ts
