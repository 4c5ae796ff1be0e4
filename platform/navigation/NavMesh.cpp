/*
 * Voxelises level geometry with Recast, packs the walkable floor into a single-tile Detour mesh
 * and answers nearest-point, path and ray queries on it. Build runs the stages in a fixed order,
 * each consuming the previous one's result, and on failure returns an empty mesh plus a reason
 * instead of null. Queries share one Impl holding the mesh, its query object, the filter and the
 * search extents. Path and ray queries first snap their start onto a polygon through
 * Impl::Nearest, which finds nothing when no query object exists, so an empty mesh needs no
 * separate handling.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "platform/navigation/internal/NavMeshImpl.h"

namespace ts {

namespace {

// Keeps the first error Recast reports, for the one line the caller gets.
class BuildContext : public rcContext {
 public:
  // Passing true turns logging on; with it off Recast would not call doLog and firstError would
  // stay empty.
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  // The text is copied by length because Recast formats it in a buffer of its own. Later errors
  // are dropped, so the message names where the trouble began.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, len);
  }
};

// These deleters let unique_ptr release Recast objects through Recast's own free functions, so
// every early return in Build cleans up the stages finished so far.
struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Largest voxel grid a build may use (columns); beyond it memory grows past what a level needs.
constexpr long kMaxGridCells = 2048L * 2048L;
// Search-node budget of path queries; a level-sized solo mesh needs far fewer.
constexpr int kQueryNodes = 4096;

// Fills every voxel column the box's footprint overlaps with one solid span from its bottom to
// its top, as the triangle rasteriser would for the box's faces but without the hollow inside.
bool RasterizeBox(rcContext* ctx, rcHeightfield& hf, const NavMeshGeometry::Box& box,
                  int flagMergeThreshold) {
  // Heights below are measured from the bottom of the field, since spans count voxels upward from
  // there. A box wholly above or below the field adds nothing and still counts as success.
  const float cs = hf.cs, ch = hf.ch;
  const float bottom = box.center.y - box.halfExtents.y - hf.bmin[1];
  const float top = box.center.y + box.halfExtents.y - hf.bmin[1];
  const float fieldHeight = hf.bmax[1] - hf.bmin[1];
  if (top < 0 || bottom > fieldHeight) return true;
  // The bottom rounds down and the top rounds up, so a box never shrinks: with ch 0.2, a box from
  // 0.5 to 1.1 fills voxels 2 to 6. The top is kept at least one above the bottom, so a flat box
  // still leaves a span.
  const int smin =
      std::clamp(static_cast<int>(std::floor(std::max(bottom, 0.0f) / ch)), 0, RC_SPAN_MAX_HEIGHT);
  const int smax = std::clamp(static_cast<int>(std::ceil(std::min(top, fieldHeight) / ch)),
                              smin + 1, RC_SPAN_MAX_HEIGHT);
  const unsigned char area = box.walkable ? RC_WALKABLE_AREA : RC_NULL_AREA;

  float minX = FLT_MAX, maxX = -FLT_MAX, minZ = FLT_MAX, maxZ = -FLT_MAX;
  for (int i = 0; i < 4; ++i) {
    Vec3 c = box.FootprintCorner(i);
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minZ = std::min(minZ, c.z);
    maxZ = std::max(maxZ, c.z);
  }
  // Clamped to the grid, so a box partly outside keeps its inner part, and one wholly outside
  // gives an empty range and no spans.
  const int x0 = std::max(0, static_cast<int>(std::floor((minX - hf.bmin[0]) / cs)));
  const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((maxX - hf.bmin[0]) / cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((minZ - hf.bmin[2]) / cs)));
  const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((maxZ - hf.bmin[2]) / cs)));
  // A turned footprint: a cell is inside when the rectangle and the cell square overlap along
  // the rectangle's own axes too (the world axes are the bounding range above).
  const bool turned = std::fabs(box.yawSin) > 1e-4f && std::fabs(box.yawCos) > 1e-4f;
  const float ux = box.yawCos, uz = -box.yawSin;  // local x in world xz
  const float vx = box.yawSin, vz = box.yawCos;   // local z in world xz
  const float half = cs * 0.5f;
  // Half the width of a cell square projected onto the box's axis. With cs 0.3 and a 45 degree
  // turn it is 0.15 * 1.414, about 0.21. Both axes share it because they use the same sine and
  // cosine with the roles swapped.
  const float reach = half * (std::fabs(ux) + std::fabs(uz));  // same for both axes
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // At multiples of 90 degrees the bounding range already is the footprint, so the test is
      // skipped. Otherwise a cell is left out only if its centre lies beyond the box's half size
      // plus reach along either axis; a cell merely touched by a corner is filled.
      if (turned) {
        const float dx = hf.bmin[0] + (x + 0.5f) * cs - box.center.x;
        const float dz = hf.bmin[2] + (z + 0.5f) * cs - box.center.z;
        if (std::fabs(dx * ux + dz * uz) > box.halfExtents.x + reach ||
            std::fabs(dx * vx + dz * vz) > box.halfExtents.z + reach)
          continue;
      }
      // Overlapping spans in a column are merged. When their tops differ by no more than
      // flagMergeThreshold voxels, the walkable area wins. A false result means that Recast could
      // not allocate the span.
      if (!rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin),
                     static_cast<unsigned short>(smax), area, flagMergeThreshold))
        return false;
    }
  return true;
}

void SetExtents(NavMesh::Impl& impl) {
  const NavMeshBuildSettings& s = impl.settings;
  const float horizontal = std::max(1.0f, 3.0f * s.agentRadius);
  impl.halfExtents[0] = impl.halfExtents[2] = horizontal;
  impl.halfExtents[1] = std::max(2.0f, s.agentHeight);
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where NavMeshImpl.h makes Impl a complete type, as destroying the unique_ptr
// requires.
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::MakeEmpty(const NavMeshBuildSettings& settings) {
  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  SetExtents(*impl);
  return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

// The result is never null. Invalid input or a failed stage gives an empty mesh with the reason in
// `error`; geometry with nothing in it gives an empty mesh and a cleared `error`, so callers tell
// the two apart by the text.
std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry,
                                        const NavMeshBuildSettings& settings, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "navigation mesh not built: " + why;
    return MakeEmpty(settings);
  };
  if (error) error->clear();
  if (std::string e = settings.Validate(); !e.empty()) return fail(e);
  if (std::string e = geometry.Validate(); !e.empty()) return fail(e);
  if (geometry.Empty()) return MakeEmpty(settings);

  const std::vector<Vec3>& vertices = geometry.Vertices();
  std::vector<float> verts;
  verts.reserve(vertices.size() * 3);
  for (const Vec3& v : vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const int nv = static_cast<int>(vertices.size());
  const int nt = static_cast<int>(geometry.TriangleCount());
  const int* tris = geometry.Indices().data();

  const float cs = settings.cellSize, ch = settings.cellHeight;
  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = ch;
  cfg.walkableSlopeAngle = settings.maxSlope;
  // Sizes become whole voxels, rounded against the agent: headroom up, climb down, radius up. With
  // ch 0.3, height 2 needs 7 voxels and climb 0.5 allows 1. Recast requires at least 3 voxels of
  // headroom.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / ch)));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / ch));
  // The small subtraction stops float error from adding a cell when the radius is a whole number
  // of cells, such as 0.6 with cells of 0.2.
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
  cfg.maxSimplificationError = 0.5f;  // cells: outlines keep close to the eroded floor
  // World areas become cell counts, so the thresholds keep their size when cellSize changes: at cs
  // 0.5 the merge area of 20 is 80 cells.
  cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cs * cs));
  cfg.maxVertsPerPoly = 6;
  // Recast takes either 0 or at least 0.9 of a cell here. Zero also makes the detail stage below
  // be skipped.
  cfg.detailSampleDist =
      settings.detailSampleDistance < 0.9f * cs ? 0.0f : settings.detailSampleDistance;
  cfg.detailSampleMaxError = ch;
  Vec3 lo, hi;
  geometry.Bounds(lo, hi);
  // Relies on x, y and z being three consecutive floats in Vec3.
  std::copy(&lo.x, &lo.x + 3, cfg.bmin);
  std::copy(&hi.x, &hi.x + 3, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cs, &cfg.width, &cfg.height);
  // Checked before the grid is allocated. With cells of 0.3 the limit is a square level about 614
  // units wide.
  if (static_cast<long>(cfg.width) * cfg.height > kMaxGridCells)
    return fail("the level needs " + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells of size " + std::to_string(cs) +
                ", more than the limit; use a larger cellSize");

  BuildContext ctx;
  auto recastFailed = [&](const char* stage) {
    return fail(std::string(stage) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError));
  };

  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch))
    return recastFailed("out of memory for the voxel grid");

  // A triangle is floor when it may be walked on and faces up steeply enough.
  const float minUp = std::cos(settings.maxSlope * kDeg2Rad);
  std::vector<unsigned char> areas(nt, RC_NULL_AREA);
  for (int t = 0; t < nt; ++t) {
    // A triangle not marked walkable keeps the null area but is still rasterised, so it blocks the
    // floor it covers.
    if (!geometry.Walkable()[t]) continue;
    Vec3 a = vertices[tris[3 * t]], b = vertices[tris[3 * t + 1]], c = vertices[tris[3 * t + 2]];
    // The winding decides which side is up, so a face seen from below gets a negative y. With
    // maxSlope 45, minUp is about 0.707: a 40 degree ramp (y 0.766) is floor, a 50 degree one
    // (0.643) is not.
    Vec3 n = Cross(b - a, c - a).Normalized();
    if (n.y > minUp) areas[t] = RC_WALKABLE_AREA;
  }
  // Geometry may consist of boxes alone, in which case there are no triangles to pass.
  if (nt > 0 && !rcRasterizeTriangles(&ctx, verts.data(), nv, tris, areas.data(), nt, *solid,
                                      cfg.walkableClimb))
    return recastFailed("rasterising the triangles failed");
  for (const NavMeshGeometry::Box& box : geometry.Boxes())
    if (!RasterizeBox(&ctx, *solid, box, cfg.walkableClimb))
      return recastFailed("rasterising the boxes failed");

  // This filter must come first: it makes low obstacles walkable where they can be stepped onto
  // from the floor, and would otherwise undo the ledge filter's work. The other two then remove
  // ledges and places without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return recastFailed("building the compact grid failed");
  // The compact grid has replaced the voxel spans, so their memory is released before the
  // remaining stages allocate theirs.
  solid.reset();
  // Shrinks the floor by the agent's radius, so that paths can treat the agent as a point and
  // still keep its body off the walls.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return recastFailed("keeping clear of walls failed");
  // Monotone partitioning: several times faster than watershed over a whole level, and its
  // longer polygons do not matter to paths, which are straightened through their corners.
  if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return recastFailed("partitioning the floor failed");

  std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return recastFailed("tracing the floor outlines failed");
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return recastFailed("building polygons failed");
  // Without detail samples the polygons' own vertices give the heights (flat floors).
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh;
  if (cfg.detailSampleDist > 0) {
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
      return recastFailed("building polygon heights failed");
  }
  // Not released earlier because the detail stage samples floor heights from the compact grid.
  chf.reset();
  cset.reset();

  auto impl = std::make_unique<Impl>();
  impl->settings = settings;
  impl->boundsMin = ToVec3(cfg.bmin);
  impl->boundsMax = ToVec3(cfg.bmax);
  SetExtents(*impl);
  // Geometry without walkable floor is no error: the result keeps its bounds but has neither mesh
  // nor query.
  if (pmesh->npolys == 0) return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
  // Detour indexes vertices with 16 bits and reserves 0xffff, so packing would fail anyway;
  // checking here gives a message the user can act on.
  if (pmesh->nverts >= 0xffff)
    return fail("the mesh has " + std::to_string(pmesh->nverts) +
                " vertices, more than a single mesh holds; use a larger cellSize");

  // The query filter accepts polygons by flag, not by area, so one left at 0 could be neither
  // found nor crossed.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  if (dmesh) {
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
  }
  // These three are in world units, unlike the voxel counts in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  // Polygon vertices are stored as cell indices counted from these bounds, so origin, cs and ch
  // must match those the polygons were built with.
  std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
  params.cs = cs;
  params.ch = ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("packing the mesh failed");
  impl->mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA gives the packed block to the mesh, which frees it with the tile. If no mesh
  // could be allocated nothing has taken the block, so it is freed by hand.
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    if (!impl->mesh) dtFree(data);
    return fail("loading the mesh failed");
  }
  // The query keeps a pointer to the mesh, so the mesh must outlive it.
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes)))
    return fail("out of memory for path queries");
  impl->filter.setIncludeFlags(kNavWalkFlag);
  impl->filter.setExcludeFlags(0);
  // Set only once mesh and query are ready, so a count above zero goes with a working query.
  impl->polygonCount = pmesh->npolys;
  return std::shared_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

bool NavMesh::Empty() const {
  return impl_->polygonCount == 0;
}
int NavMesh::PolygonCount() const {
  return impl_->polygonCount;
}
const NavMeshBuildSettings& NavMesh::Settings() const {
  return impl_->settings;
}
Vec3 NavMesh::BoundsMin() const {
  return impl_->boundsMin;
}
Vec3 NavMesh::BoundsMax() const {
  return impl_->boundsMax;
}
Vec3 NavMesh::SearchExtents() const {
  return ToVec3(impl_->halfExtents);
}

// Returns the polygon nearest to `p` within the search box, or 0 with `onMesh` untouched. `scale`
// widens the box sideways only, so a wider search does not reach up or down to other floors: half
// extents of 1.5 and 2 become 4.5 and 2 at scale 3.
dtPolyRef NavMesh::Impl::Nearest(Vec3 p, Vec3& onMesh, float scale) const {
  if (!query || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return 0;
  const float center[3] = {p.x, p.y, p.z};
  const float extents[3] = {halfExtents[0] * scale, halfExtents[1], halfExtents[2] * scale};
  float closest[3];
  dtPolyRef ref = 0;
  // The search can succeed and still find no polygon, so `ref` is tested as well as the status.
  if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, closest)) || !ref)
    return 0;
  onMesh = ToVec3(closest);
  return ref;
}

// Measures the walk through a polygon corridor by pulling it straight and adding up the legs. A
// start at (0,0,0), a corner at (3,0,0) and an end at (3,0,4) give 3 + 4 = 7. With no corridor, or
// when straightening fails, it falls back to the straight-line distance.
float NavMesh::Impl::CorridorLength(const float* start, const float* end, const dtPolyRef* polys,
                                    int count) const {
  if (!query || count <= 0) return dtVdist(start, end);
  float corners[kMaxPathCorners * 3];
  int n = 0;
  if (dtStatusFailed(query->findStraightPath(start, end, polys, count, corners, nullptr, nullptr,
                                             &n, kMaxPathCorners)) ||
      n == 0)
    return dtVdist(start, end);
  float length = dtVdist(start, corners);
  for (int i = 1; i < n; ++i) length += dtVdist(corners + 3 * (i - 1), corners + 3 * i);
  // A corner list cut short by the buffer still ends somewhere on the way.
  length += dtVdist(corners + 3 * (n - 1), end);
  return length;
}

// Works in two steps: a search for the chain of polygons, then straightening that chain into
// corners. A return before the last step leaves the path as Clear() made it.
NavMeshPathStatus NavMesh::FindPath(Vec3 start, Vec3 end, NavMeshPath& path) const {
  path.Clear();
  Vec3 s, e;
  const dtPolyRef startRef = impl_->Nearest(start, s);
  const dtPolyRef endRef = impl_->Nearest(end, e);
  if (!startRef || !endRef) return path.status;

  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const float sp[3] = {s.x, s.y, s.z}, ep[3] = {e.x, e.y, e.z};
  // The search writes to the node pool inside the query although this method is const, so calls on
  // one mesh must not overlap in time.
  if (dtStatusFailed(impl_->query->findPath(startRef, endRef, sp, ep, &impl_->filter, polys, &count,
                                            kMaxPathPolys)) ||
      count == 0)
    return path.status;
  // Short of the end polygon the path ends at the reachable point nearest the end.
  const bool complete = polys[count - 1] == endRef;
  // When the end is cut off, or the chain outgrows `polys`, the last polygon is not the end's. The
  // target then moves onto that last polygon, because straightening needs an end inside the chain.
  float target[3] = {ep[0], ep[1], ep[2]};
  if (!complete) impl_->query->closestPointOnPoly(polys[count - 1], ep, target, nullptr);

  float corners[kMaxPathCorners * 3];
  int n = 0;
  if (dtStatusFailed(impl_->query->findStraightPath(sp, target, polys, count, corners, nullptr,
                                                    nullptr, &n, kMaxPathCorners)) ||
      n == 0)
    return path.status;
  path.corners.reserve(n);
  for (int i = 0; i < n; ++i) path.corners.push_back(ToVec3(corners + 3 * i));
  path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  return path.status;
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!impl_->query || !std::isfinite(maxDistance) || maxDistance <= 0) return false;
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float closest[3];
  dtPolyRef ref = 0;
  if (dtStatusFailed(
          impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, closest)) ||
      !ref)
    return false;
  const Vec3 p = ToVec3(closest);
  const float d = Distance(p, point);
  // The search covers a box, whose corners reach farther than maxDistance. With a limit of 1, a
  // point 0.8 away along both x and z lies in the box but is 1.13 away, so it is refused.
  if (d > maxDistance) return false;
  hit.position = p;
  hit.distance = d;
  hit.hit = true;
  return true;
}

// Returns true only when a mesh edge stops the line. False with a default `hit` means that the
// cast could not run, for instance because no polygon is near the start; a clear line also returns
// false but fills in position and distance.
bool NavMesh::Raycast(Vec3 start, Vec3 end, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  Vec3 s;
  const dtPolyRef startRef = impl_->Nearest(start, s);
  if (!startRef || !std::isfinite(end.x) || !std::isfinite(end.y) || !std::isfinite(end.z))
    return false;
  const float sp[3] = {s.x, s.y, s.z}, ep[3] = {end.x, end.y, end.z};
  float t = 0, normal[3] = {0, 0, 0};
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  if (dtStatusFailed(impl_->query->raycast(startRef, sp, ep, &impl_->filter, &t, normal, polys,
                                           &count, kMaxPathPolys)))
    return false;
  // Detour reports the fraction of the way to the wall, or a huge value when the end was reached.
  // From x 0 to x 8, t = 0.25 stops at x 2.
  const bool blocked = t <= 1.0f;
  Vec3 p = blocked ? Lerp(s, end, t) : end;
  // Put the point on the surface of the last polygon crossed.
  if (count > 0) {
    const float q[3] = {p.x, p.y, p.z};
    float h = 0;
    if (dtStatusSucceed(impl_->query->getPolyHeight(polys[count - 1], q, &h))) p.y = h;
  }
  hit.position = p;
  hit.normal = blocked ? ToVec3(normal) : Vec3{};
  // Measured from the snapped start, not from the `start` passed in, and after the height
  // correction.
  hit.distance = Distance(s, p);
  hit.hit = blocked;
  return blocked;
}

}  // namespace ts
