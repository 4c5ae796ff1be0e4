#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/Navigation.h"

namespace ts {

NavMeshBuildSettings NavMeshSurface::Settings() const {
  NavMeshBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  s.minRegionArea = minRegionArea;
  return s;
}

void NavMeshSurface::CollectGeometry(NavMeshGeometry& out) const {
  (void)out;
}

bool NavMeshSurface::BuildNavMesh() {
  return BuildNavMesh(NavMeshGeometry{});
}

bool NavMeshSurface::BuildNavMesh(const NavMeshGeometry& extra) {
  NavMeshGeometry geometry;
  CollectGeometry(geometry);
  geometry.Append(extra);
  std::string error;
  auto mesh = NavMesh::Build(geometry, Settings(), &error);
  if (!error.empty()) {
    Log::Error(error + " (surface '" + gameObject()->Name() + "')");
    return false;
  }
  mesh_.mesh = mesh;
  if (Scene* s = GetScene(); s && !gameObject()->IsTemplate())
    s->System<Navigation>().SetMesh(mesh);
  return !mesh->Empty();
}

void NavMeshSurface::Reflect(Fields& f) {
  f("agentRadius", agentRadius);
  f("agentHeight", agentHeight);
  f("maxClimb", maxClimb);
  f("maxSlope", maxSlope);
  f("cellSize", cellSize);
  f("cellHeight", cellHeight);
  f("minRegionArea", minRegionArea);
  f.method("BuildNavMesh", &NavMeshSurface::BuildByName);
}

}  // namespace ts
