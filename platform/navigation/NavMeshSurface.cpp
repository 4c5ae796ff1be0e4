/*
 * Turns the colliders of an object's hierarchy into build input, builds a mesh from it and hands
 * the result to the scene's Navigation. CollectGeometry passes box colliders on as boxes where
 * their matrix allows and other shapes as triangles. The new mesh is stored and installed only
 * after a build without an error, so a failed one leaves the previous mesh in use.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace ts {

// detailSampleDistance has no field on the component and keeps its default of 0.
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

namespace {

// Whether the collider's object or one above it walks the mesh: characters are not level.
bool OnAnAgent(const Collider& c) {
  return c.gameObject()->GetComponentInParent<NavMeshAgent>();
}

// An upright box kept as a box (built much faster than its triangles); false when the object's
// matrix shears it, which only triangles describe.
bool AddWorldBox(const BoxCollider& box, NavMeshGeometry& out) {
  const Mat4& m = box.transform().LocalToWorldMatrix();
  // The object's local axes in world space, still carrying its scale: their lengths are the scale
  // factors used below.
  const Vec3 ax = m.MultiplyVector(Vec3::Right()), ay = m.MultiplyVector(Vec3::Up()),
             az = m.MultiplyVector(Vec3::Forward());
  const float lx = ax.Length(), ly = ay.Length(), lz = az.Length();
  // An axis scaled to almost nothing has no usable direction, and dividing by its length below
  // would break the rotation.
  if (lx < 1e-6f || ly < 1e-6f || lz < 1e-6f) return false;
  const float tolerance = 1e-4f;
  // A dot product divided by both lengths is the cosine of the angle between the axes. Scaling the
  // tolerance by the lengths makes the test independent of the object's size.
  if (std::fabs(Dot(ax, ay)) > tolerance * lx * ly ||
      std::fabs(Dot(ax, az)) > tolerance * lx * lz || std::fabs(Dot(ay, az)) > tolerance * ly * lz)
    return false;
  // AddBox refuses negative sizes, hence the absolute values. A size of 2 on an axis scaled by 3
  // gives a half extent of 3.
  const Vec3 half{std::fabs(box.size.x) * 0.5f * lx, std::fabs(box.size.y) * 0.5f * ly,
                  std::fabs(box.size.z) * 0.5f * lz};
  // Tilted boxes come through here too; AddBox itself splits those into triangles.
  out.AddBox(m.MultiplyPoint(box.center), half, Quat::LookRotation(az / lz, ay / ly));
  return true;
}

}  // namespace

void NavMeshSurface::CollectGeometry(NavMeshGeometry& out) const {
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
    if (!c->Enabled() || c->isTrigger || OnAnAgent(*c)) continue;
    // Layer 3 tests the bit of value 8. The mask with 31 keeps the shift inside the width of an
    // int.
    if (!(layerMask & (1 << (c->gameObject()->Layer() & 31)))) continue;
    // When AddWorldBox returns false it has added nothing, so falling through to the triangles
    // does not count the box twice.
    if (auto* box = dynamic_cast<BoxCollider*>(c); box && AddWorldBox(*box, out)) continue;
    vertices.clear();
    indices.clear();
    c->AppendWorldTriangles(vertices, indices);
    out.AddTriangles(vertices, indices);
  }
}

bool NavMeshSurface::BuildNavMesh() {
  return BuildNavMesh(NavMeshGeometry{});
}

bool NavMeshSurface::BuildNavMesh(const NavMeshGeometry& extra) {
  NavMeshGeometry geometry;
  CollectGeometry(geometry);
  // Also brings along any fault recorded in the extra geometry, which then belongs to the whole
  // input.
  geometry.Append(extra);
  std::string error;
  auto mesh = NavMesh::Build(geometry, Settings(), &error);
  if (!error.empty()) {
    Log::Error(error + " (surface '" + gameObject()->Name() + "')");
    return false;
  }
  // Geometry without walkable floor gets this far as well: the empty mesh replaces the old one and
  // the result is false.
  mesh_ = mesh;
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
  f("layerMask", layerMask);
  f.method("BuildNavMesh", &NavMeshSurface::BuildByName);
}

}  // namespace ts
