#pragma once
// Test helpers for maze builds: a scene holding only the maze scene's maze object (its real
// templates, settings and navigation-mesh builder), and the whole maze scene at a level.
#include <set>
#include <utility>

#include "content/maze/MazeObject.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "game/EScene.h"
#include "game/PrefKeys.h"
#include "maze/BasicMazeGenerator.h"
#include "maze/MazeCell.h"
#include "maze/MazeSize.h"
#include "maze/MazeSpawner.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/store/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {

class MazeFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    AudioDevice::Set(nullptr);
    Templates::Store();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    Prefs::Close();
  }

  // A scene with the maze object only, not yet built.
  MazeSpawner& LoadMazeObject() {
    Load([](Scene& s) { MazeObject::Create(s); });
    return *SceneManager::Active()->FindObjectOfType<MazeSpawner>();
  }
  // Sizes the maze as level `level` does, builds it with `seed` and rebuilds its mesh.
  static void BuildLevel(MazeSpawner& m, int level, int seed) {
    const MazeSize size = MazeSize::ForLevel(level);
    m.Rows = size.rows;
    m.Columns = size.columns;
    m.m_numWallsToDelete = size.wallsToDelete;
    m.FullRandom = false;
    m.RandomSeed = seed;
    m.SpawnMaze();
    m.GetComponent<NavMeshSurface>()->BuildNavMesh();
  }
  // The maze scene itself, started at `level`.
  Scene& LoadMazeScene(int level) {
    Prefs::SetInt(PrefKeys::LEVEL, level);
    Scenes::RegisterAll();
    SceneManager::LoadScene(static_cast<int>(EScene::Maze));
    return *SceneManager::Active();
  }

  static GameObject* Container(MazeSpawner& m, int i) { return m.gameObject()->GetChild(i); }
  static int Count(MazeSpawner& m, int i) { return Container(m, i)->transform().ChildCount(); }

  static std::set<std::pair<int, int>> GoalCells(const MazeSpawner& m) {
    std::set<std::pair<int, int>> out;
    const BasicMazeGenerator& g = *m.MazeGenerator();
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColumnCount(); ++c)
        if (g.GetMazeCell(r, c)->IsGoal) out.insert({r, c});
    return out;
  }
  // The cell each tomb under the tombs container stands on.
  static std::set<std::pair<int, int>> TombCells(MazeSpawner& m) {
    std::set<std::pair<int, int>> out;
    const float pitchX = m.CellWidth + m.Gap(), pitchZ = m.CellHeight + m.Gap();
    for (Transform* t : Container(m, 4)->transform().Children())
      out.insert({static_cast<int>(std::lround(t->Position().z / pitchZ)),
                  static_cast<int>(std::lround(t->Position().x / pitchX))});
    return out;
  }
};

}  // namespace ts::test
