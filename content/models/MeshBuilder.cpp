/*
 * Builds triangle meshes from simple shapes, appending each one to a single growing mesh. A shape
 * first calls Begin with its matrix, after which Vertex and Triangle apply that placement to
 * everything they add. Round shapes describe a profile, which Lathe sweeps about the y axis, and
 * EndCurved then facets the result if flat shading is on. Extrude closes its ends through the ear
 * clipping of Triangulate. Build welds the result if asked, hands it over and leaves the builder
 * empty for the next mesh.
 */
#include "content/models/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace ts {

namespace {

// Determinant of the rotation and scale part only; its sign tells whether a matrix mirrors.
float Determinant3(const Mat4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// Twice the signed area of the triangle: positive when a, b, c turn counter-clockwise, zero when
// they lie on a line.
float Cross2(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum, positive for a counter-clockwise outline. The unit square from (0,0) by way of
// (1,0) gives 0 + 1 + 1 + 0, halved to 1.
float SignedArea(const std::vector<Vec2>& o) {
  float a = 0;
  for (size_t i = 0; i < o.size(); ++i) {
    const Vec2& p = o[i];
    const Vec2& q = o[(i + 1) % o.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

// Expects a, b, c counter-clockwise. Points on an edge or corner count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) {
  data_.name = std::move(name);
}

Mat4 MeshBuilder::Place(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
  return Mat4::TRS(position, Quat::Euler(eulerDegrees), scale);
}

// Read as each curved shape is finished, so it affects the shapes added afterwards and leaves
// earlier ones as they are.
MeshBuilder& MeshBuilder::SetFlatShading(bool flat) {
  flat_ = flat;
  return *this;
}

// Read only in Build, so it applies to the whole mesh whenever it is set. Averaging the normals
// also smooths away facets and box edges.
MeshBuilder& MeshBuilder::SetWelded(bool welded) {
  welded_ = welded;
  return *this;
}

void MeshBuilder::Weld() {
  // Vertices at the same place (to a hundredth of a millimetre, so that the seam of a lathe
  // closes) become one, with the average of their normals and the first one's uv and colour.
  auto cell = [](float v) { return std::llround(static_cast<double>(v) * 1e5); };
  std::map<std::array<long long, 3>, uint32_t> at;
  std::vector<uint32_t> remap(data_.positions.size());
  MeshData out;
  out.name = data_.name;
  for (size_t i = 0; i < data_.positions.size(); ++i) {
    const Vec3 p = data_.positions[i];
    // The index offered is the one the next new vertex will get; it is stored only if the cell is
    // still free. Cells are fixed, so 0.000006 and 0.000014 both round to 1 and merge, while
    // 0.000014 and 0.000016 round to 1 and 2 and stay apart.
    auto [it, fresh] = at.try_emplace({cell(p.x), cell(p.y), cell(p.z)},
                                      static_cast<uint32_t>(out.positions.size()));
    if (fresh) {
      out.positions.push_back(p);
      out.normals.push_back(Vec3{});
      out.uvs.push_back(data_.uvs[i]);
      out.colors.push_back(data_.colors[i]);
    }
    // Summed here and normalised once all vertices are in. At a box corner three face normals add
    // up to (1, 1, 1) in sign, which becomes about 0.577 on each axis.
    out.normals[it->second] += data_.normals[i];
    remap[i] = it->second;
  }
  for (size_t i = 0; i < out.normals.size(); ++i) {
    const Vec3 sum = out.normals[i];
    // Opposite normals, as on the two sides of a thin sheet, cancel out and leave no direction to
    // normalise; such a vertex gets up instead.
    out.normals[i] = sum.Length() > 1e-4f ? sum.Normalized() : Vec3::Up();
  }
  for (uint32_t i : data_.indices) out.indices.push_back(remap[i]);
  data_ = std::move(out);
}

// Level 0 is full detail and 2 the coarsest. It is read as each shape is added, so shapes already
// in the mesh keep their detail.
MeshBuilder& MeshBuilder::SetLevel(int level) {
  level_ = std::clamp(level, 0, 2);
  return *this;
}

int MeshBuilder::Segments(int segments) const {
  // About two thirds at level 1 and half at level 2: 12 segments become 8 and 6. The lower limits
  // can exceed a small request (3 becomes 4 at level 1), which is why the shapes take the minimum
  // with the number asked for.
  if (level_ == 1) return std::max(4, (segments * 2 + 1) / 3);
  if (level_ >= 2) return std::max(3, segments / 2);
  return segments;
}

int MeshBuilder::Rings(int rings) const {
  // One ring fewer at level 1, half of them at level 2: 8 become 7 and 4.
  if (level_ == 1) return std::max(2, rings - 1);
  if (level_ >= 2) return std::max(2, rings / 2);
  return rings;
}

// Sets the state that Vertex and Triangle read, so each shape has to call it before adding
// anything; it holds until the next call.
void MeshBuilder::Begin(const Mat4& xf) {
  xf_ = xf;
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: with x
  // doubled, a normal of (1, 1, 0) has to become (0.5, 1, 0) before normalising. The matrix must
  // be invertible for this.
  normalXf_ = xf.Inverse().Transposed();
  mirrored_ = Determinant3(xf) < 0;
}

uint32_t MeshBuilder::Vertex(Vec3 p, Vec3 n, Vec2 uv, Color c) {
  data_.positions.push_back(xf_.MultiplyPoint(p));
  data_.normals.push_back(normalXf_.MultiplyVector(n).Normalized());
  data_.uvs.push_back(uv);
  data_.colors.push_back(c);
  return static_cast<uint32_t>(data_.positions.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  // A mirroring matrix, such as a scale of -1 on x, reverses the winding; swapping two corners
  // turns the faces outwards again.
  if (mirrored_) std::swap(b, c);
  data_.indices.insert(data_.indices.end(), {a, b, c});
}

// Rebuilds the triangles from `firstIndex` on with unshared vertices and face normals.
void MeshBuilder::EndCurved(size_t firstIndex) {
  if (!flat_) return;
  std::vector<uint32_t> tris(data_.indices.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                             data_.indices.end());
  data_.indices.resize(firstIndex);
  uint32_t lowest = tris.empty() ? 0 : *std::min_element(tris.begin(), tris.end());
  // The source vertices are still read below, after they have been cut from the mesh, hence the
  // copy.
  MeshData old = data_;
  // The curved primitive's vertices are the last ones added; drop them and add faceted ones.
  data_.positions.resize(lowest);
  data_.normals.resize(lowest);
  data_.uvs.resize(lowest);
  data_.colors.resize(lowest);
  // Faceted copies of each source vertex, one per facet normal: the two triangles of a flat
  // quad share theirs, so a faceted band costs two vertices per triangle, not three.
  std::vector<std::vector<uint32_t>> copies(old.positions.size() - lowest);
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    Vec3 a = old.positions[tris[t]], b = old.positions[tris[t + 1]], c = old.positions[tris[t + 2]];
    // The positions were transformed by Vertex and the order corrected by Triangle, so this normal
    // is already final and needs no matrix.
    Vec3 n = Cross(b - a, c - a).Normalized();
    if (n.SqrLength() == 0) continue;  // degenerate
    for (int k = 0; k < 3; ++k) {
      uint32_t src = tris[t + k];
      std::vector<uint32_t>& mine = copies[src - lowest];
      auto same = std::find_if(mine.begin(), mine.end(),
                               [&](uint32_t i) { return Dot(data_.normals[i], n) > 0.9999f; });
      if (same != mine.end()) {
        data_.indices.push_back(*same);
        continue;
      }
      // Added directly and not through Vertex, which would apply the placement a second time.
      data_.positions.push_back(old.positions[src]);
      data_.normals.push_back(n);
      data_.uvs.push_back(old.uvs[src]);
      data_.colors.push_back(old.colors[src]);
      mine.push_back(static_cast<uint32_t>(data_.positions.size() - 1));
      data_.indices.push_back(mine.back());
    }
  }
}

// Four vertices of its own for each face, 24 in all, keep the normals flat and the edges hard.
MeshBuilder& MeshBuilder::Box(Vec3 size, Color color, const Mat4& xf) {
  Begin(xf);
  Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;  // normal and the two in-plane axes (u x v = n)
  };
  const Face faces[6] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    // The products are per component and pick out the half size along each axis. For size (2, 4,
    // 6) the +x face has its centre at (1, 0, 0), du (0, 0, -3) and dv (0, 2, 0).
    Vec3 c = f.n * h;
    Vec3 du = f.u * h, dv = f.v * h;
    uint32_t a = Vertex(c - du - dv, f.n, {0, 0}, color);
    uint32_t b = Vertex(c + du - dv, f.n, {1, 0}, color);
    uint32_t d = Vertex(c + du + dv, f.n, {1, 1}, color);
    uint32_t e = Vertex(c - du + dv, f.n, {0, 1}, color);
    Triangle(a, b, d);
    Triangle(a, d, e);
  }
  return *this;
}

// The profile has to run from bottom to top, or the faces turn inwards. Segments arrive already
// reduced for the detail level.
void MeshBuilder::Lathe(const std::vector<Ring>& profile, int segments, Color color) {
  int seg = std::max(3, segments);
  std::vector<uint32_t> first(profile.size());
  for (size_t j = 0; j < profile.size(); ++j) {
    const Ring& r = profile[j];
    // One vertex more than there are segments: the last lies on the first but has u = 1 instead of
    // 0, so the texture does not run backwards across the seam.
    for (int i = 0; i <= seg; ++i) {
      float phi = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
      float s = std::sin(phi), c = std::cos(phi);
      uint32_t idx = Vertex({r.radius * s, r.y, r.radius * c}, {r.nr * s, r.ny, r.nr * c},
                            {static_cast<float>(i) / static_cast<float>(seg), r.v}, color);
      if (i == 0) first[j] = idx;
    }
  }
  for (size_t j = 0; j + 1 < profile.size(); ++j) {
    // A ring of radius zero is a single point, so one triangle of each quad there has no area and
    // is left out. With 8 segments a cylinder side takes 16 triangles and a cone 8.
    bool bottomPole = profile[j].radius <= 0, topPole = profile[j + 1].radius <= 0;
    for (int i = 0; i < seg; ++i) {
      uint32_t v00 = first[j] + i, v01 = v00 + 1;
      uint32_t v10 = first[j + 1] + i, v11 = v10 + 1;
      if (!bottomPole) Triangle(v00, v01, v11);
      if (!topPole) Triangle(v00, v11, v10);
    }
  }
}

void MeshBuilder::Disc(float radius, float y, bool up, int segments, Color color) {
  int seg = std::max(3, segments);
  Vec3 n{0, up ? 1.0f : -1.0f, 0};
  // A fan from the first rim vertex: segments − 2 triangles, no centre vertex.
  uint32_t start = 0;
  // The rim needs no doubled seam vertex, because the texture is laid flat over the disc instead
  // of wrapped round it. Its vertices are separate from the side's, which keeps the edge hard.
  for (int i = 0; i < seg; ++i) {
    float phi = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
    float s = std::sin(phi), c = std::cos(phi);
    uint32_t idx =
        Vertex({radius * s, y, radius * c}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c}, color);
    if (i == 0) start = idx;
  }
  for (int i = 1; i + 1 < seg; ++i) {
    if (up)
      Triangle(start, start + i, start + i + 1);
    else
      Triangle(start, start + i + 1, start + i);
  }
}

MeshBuilder& MeshBuilder::Cylinder(float bottomRadius, float topRadius, float height, int segments,
                                   Color color, const Mat4& xf, bool caps) {
  Begin(xf);
  size_t firstIndex = data_.indices.size();
  bottomRadius = std::max(0.0f, bottomRadius);
  topRadius = std::max(0.0f, topRadius);
  float h = height * 0.5f;
  // The side normal leans by the slope of the side.
  Vec2 n = Vec2{height, bottomRadius - topRadius};
  float len = n.Length();
  n = len > 0 ? n / len : Vec2{1, 0};
  segments = std::min(segments, Segments(segments));
  Lathe({{bottomRadius, -h, n.x, n.y, 0}, {topRadius, h, n.x, n.y, 1}}, segments, color);
  // Called before the discs go in, so only the side is rebuilt into facets; the discs are flat as
  // they are.
  EndCurved(firstIndex);
  if (caps && bottomRadius > 0) Disc(bottomRadius, -h, false, segments, color);
  if (caps && topRadius > 0) Disc(topRadius, h, true, segments, color);
  return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments, Color color,
                               const Mat4& xf) {
  return Cylinder(radius, 0, height, segments, color, xf, true);
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, int rings, Color color,
                                  const Mat4& xf) {
  Begin(xf);
  size_t firstIndex = data_.indices.size();
  radius = std::max(0.0f, radius);
  // The height includes both round ends: height 2 and radius 0.5 leave a straight part from -0.5
  // to 0.5. A height below twice the radius gives a plain sphere of that radius.
  float half = std::max(height * 0.5f - radius, 0.0f);
  segments = std::min(segments, Segments(segments));
  int q = std::max(1, std::min(rings, Rings(rings)) / 2);  // rings per hemisphere
  std::vector<Ring> profile;
  float total = 2 * half + 2 * radius;
  auto add = [&](float a, float centre) {  // a: angle from the equator, -90..90 degrees
    float s = std::sin(a), c = std::cos(a);
    float y = centre + radius * s;
    profile.push_back({radius * c, y, c, s, total > 0 ? (y + half + radius) / total : 0});
  };
  // The equator is added by both loops, once at each end of the straight part, and the band
  // between the two rings is the cylinder wall. Without a straight part the rings coincide and the
  // band has no area.
  for (int k = 0; k <= q; ++k) add(-kPi / 2 + kPi / 2 * k / q, -half);
  for (int k = 0; k <= q; ++k) add(kPi / 2 * k / q, half);
  Lathe(profile, segments, color);
  EndCurved(firstIndex);
  return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings, Color color,
                                 const Mat4& xf) {
  Begin(xf);
  size_t firstIndex = data_.indices.size();
  // A sphere keeps at least five sides and one band round its middle, or heads turn to
  // diamonds.
  segments = std::min(segments, std::max(5, Segments(segments)));
  // At level 2, a request for 8 segments and 4 rings gives 5 and 3 instead of 4 and 2. Fewer are
  // used only if the caller asked for fewer, and never under two rings.
  int r = std::max(2, std::min(rings, std::max(3, Rings(rings))));
  std::vector<Ring> profile;
  for (int k = 0; k <= r; ++k) {
    float a = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(r);
    float s = std::sin(a), c = std::cos(a);
    // The cosine of a rounded 90 degrees is not exactly zero, and Lathe recognises a pole by its
    // radius. A tiny positive remainder would add slivers there.
    if (k == 0 || k == r) c = 0;
    profile.push_back(
        {radius * c, radius * s, c, s, static_cast<float>(k) / static_cast<float>(r)});
  }
  Lathe(profile, segments, color);
  EndCurved(firstIndex);
  return *this;
}

// One quad facing +y, with v growing towards -z.
MeshBuilder& MeshBuilder::Plane(float sizeX, float sizeZ, Color color, const Mat4& xf) {
  Begin(xf);
  float x = sizeX * 0.5f, z = sizeZ * 0.5f;
  Vec3 n{0, 1, 0};
  uint32_t a = Vertex({-x, 0, z}, n, {0, 0}, color);
  uint32_t b = Vertex({x, 0, z}, n, {1, 0}, color);
  uint32_t c = Vertex({x, 0, -z}, n, {1, 1}, color);
  uint32_t d = Vertex({-x, 0, -z}, n, {0, 1}, color);
  Triangle(a, b, c);
  Triangle(a, c, d);
  return *this;
}

MeshBuilder& MeshBuilder::Quad(float sizeX, float sizeY, Color color, const Mat4& xf) {
  // Turning by 90 degrees about x brings the plane's +y normal to +z and its -z side to the top,
  // so the quad faces +z with v upwards. This turn applies before the caller's placement.
  Mat4 toXY = xf * Mat4::TRS({}, Quat::Euler(90, 0, 0), Vec3::One());
  return Plane(sizeX, sizeY, color, toXY);
}

// Ear clipping: finds a convex corner with no other outline point in its triangle, cuts it off and
// starts again. A simple polygon of n corners without points on a straight line gives n - 2
// triangles of outline indices; fewer than three points give none. For a unit square the first ear
// is 3, 0, 1 and the remainder 1, 2, 3.
std::vector<uint32_t> MeshBuilder::Triangulate(const std::vector<Vec2>& outline) {
  std::vector<uint32_t> out;
  size_t n = outline.size();
  if (n < 3) return out;
  bool ccw = SignedArea(outline) >= 0;
  // Work on a counter-clockwise copy of the index ring; emit in the outline's own winding.
  std::vector<uint32_t> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<uint32_t>(ccw ? i : n - 1 - i);
  size_t guard = 0;
  // Each round removes one corner or leaves the loop, so the counter is only a backstop.
  while (ring.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
               ic = ring[(i + 1) % ring.size()];
      Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (Cross2(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (uint32_t other : ring)
        if (other != ia && other != ib && other != ic && InTriangle(outline[other], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      if (ccw)
        out.insert(out.end(), {ia, ib, ic});
      else
        out.insert(out.end(), {ia, ic, ib});
      // Only the tip of the ear goes; its two neighbours stay and may become ears in the next
      // round.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  // The last three corners are emitted only if they enclose an area, so points left on one line
  // add nothing.
  if (ring.size() == 3 && Cross2(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0) {
    if (ccw)
      out.insert(out.end(), {ring[0], ring[1], ring[2]});
    else
      out.insert(out.end(), {ring[0], ring[2], ring[1]});
  }
  return out;
}

MeshBuilder& MeshBuilder::Extrude(const std::vector<Vec2>& outline, float depth, Color color,
                                  const Mat4& xf) {
  Begin(xf);
  size_t n = outline.size();
  if (n < 3) return *this;
  bool ccw = SignedArea(outline) >= 0;
  std::vector<uint32_t> tris = Triangulate(outline);
  float h = depth * 0.5f;
  Vec2 lo = outline[0], hi = outline[0];
  for (Vec2 p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Stretches the texture over the outline's bounding box; an axis without extent gets 0 instead
  // of a division by zero.
  auto uv = [&](Vec2 p) {
    return Vec2{hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0,
                hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0};
  };
  // Caps: the front one (+z) wants counter-clockwise order seen from +z.
  for (int side = 0; side < 2; ++side) {
    bool front = side == 0;
    Vec3 nrm{0, 0, front ? 1.0f : -1.0f};
    uint32_t base = static_cast<uint32_t>(data_.positions.size());
    // Added in outline order, so that the indices from Triangulate need nothing but the base. Each
    // cap has its own copy because the normals differ.
    for (Vec2 p : outline) Vertex({p.x, p.y, front ? h : -h}, nrm, uv(p), color);
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      uint32_t a = base + tris[t], b = base + tris[t + 1], c = base + tris[t + 2];
      // The triangles follow the outline's winding. That suits the front of a counter-clockwise
      // outline and the back of a clockwise one; the other two cases are reversed.
      bool keep = front == ccw;
      if (keep)
        Triangle(a, b, c);
      else
        Triangle(a, c, b);
    }
  }
  // Sides, one flat quad per edge.
  float perimeter = 0;
  // Includes the closing edge, so u reaches 1 where the sides meet again.
  for (size_t i = 0; i < n; ++i) perimeter += (outline[(i + 1) % n] - outline[i]).Length();
  float run = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = outline[i], q = outline[(i + 1) % n];
    Vec2 e = q - p;
    float len = e.Length();
    // A repeated point makes an edge without length, which has no normal and would divide by zero.
    if (len <= 0) continue;
    // Outward normal of the edge: to the right of travel for a counter-clockwise outline.
    Vec3 nrm = ccw ? Vec3{e.y / len, -e.x / len, 0} : Vec3{-e.y / len, e.x / len, 0};
    float u0 = perimeter > 0 ? run / perimeter : 0,
          u1 = perimeter > 0 ? (run + len) / perimeter : 0;
    run += len;
    uint32_t a = Vertex({p.x, p.y, -h}, nrm, {u0, 0}, color);
    uint32_t b = Vertex({q.x, q.y, -h}, nrm, {u1, 0}, color);
    uint32_t c = Vertex({q.x, q.y, h}, nrm, {u1, 1}, color);
    uint32_t d = Vertex({p.x, p.y, h}, nrm, {u0, 1}, color);
    if (ccw) {
      Triangle(a, b, c);
      Triangle(a, c, d);
    } else {
      Triangle(a, d, c);
      Triangle(a, c, b);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Merge(const MeshData& other, const Mat4& xf) {
  Begin(xf);
  uint32_t base = static_cast<uint32_t>(data_.positions.size());
  for (size_t i = 0; i < other.positions.size(); ++i) {
    // Attributes the source lacks are filled in, as all four arrays must stay the same length:
    // normals default to up, uvs to the default value and colours to white.
    Vec3 n = i < other.normals.size() ? other.normals[i] : Vec3{0, 1, 0};
    Vec2 uv = i < other.uvs.size() ? other.uvs[i] : Vec2{};
    Color c = i < other.colors.size() ? other.colors[i] : Color::White();
    Vertex(other.positions[i], n, uv, c);
  }
  size_t count = other.positions.size();
  for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
    uint32_t a = other.indices[t], b = other.indices[t + 1], c = other.indices[t + 2];
    // Checked against the source's own count before the base is added; afterwards a bad index
    // could land on a vertex of another shape.
    if (a >= count || b >= count || c >= count) continue;  // a broken source mesh
    Triangle(base + a, base + b, base + c);
  }
  return *this;
}

MeshPtr MeshBuilder::Build() {
  if (welded_) Weld();
  auto mesh = std::make_shared<MeshData>(std::move(data_));
  // Starts an empty mesh under the same name. Shading, welding and detail level are kept for
  // whatever is built next.
  data_ = MeshData{};
  data_.name = mesh->name;
  return mesh;
}

}  // namespace ts
