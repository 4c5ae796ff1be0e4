#pragma once
// Which generator the maze builder runs. The numbers are the values scenes and the command line
// use.
#include <array>
#include <optional>
#include <string_view>

namespace ts {

enum class MazeGenerationAlgorithm : int {
  PureRecursive = 0,      // RecursiveMazeGenerator: depth-first, walls flagged once
  RecursiveTree = 1,      // RecursiveTreeMazeGenerator: growing tree, newest entry
  RandomTree = 2,         // RandomTreeMazeGenerator: growing tree, any entry
  OldestTree = 3,         // OldestTreeMazeGenerator: growing tree, oldest entry
  RecursiveDivision = 4,  // DivisionMazeGenerator: walls added to an open grid, no goals
};

inline constexpr int kMazeGenerationAlgorithmCount = 5;

inline constexpr std::array<std::string_view, kMazeGenerationAlgorithmCount>
    kMazeGenerationAlgorithmNames = {"PureRecursive", "RecursiveTree", "RandomTree", "OldestTree",
                                     "RecursiveDivision"};

constexpr std::string_view MazeGenerationAlgorithmName(MazeGenerationAlgorithm a) {
  const int i = static_cast<int>(a);
  return i >= 0 && i < kMazeGenerationAlgorithmCount ? kMazeGenerationAlgorithmNames[i] : "";
}

// The algorithm with that name (exact spelling) or number "0".."4"; none for anything else.
constexpr std::optional<MazeGenerationAlgorithm> ParseMazeGenerationAlgorithm(
    std::string_view text) {
  for (int i = 0; i < kMazeGenerationAlgorithmCount; ++i)
    if (text == kMazeGenerationAlgorithmNames[i]) return static_cast<MazeGenerationAlgorithm>(i);
  if (text.size() == 1 && text[0] >= '0' && text[0] < '0' + kMazeGenerationAlgorithmCount)
    return static_cast<MazeGenerationAlgorithm>(text[0] - '0');
  return std::nullopt;
}

}  // namespace ts
