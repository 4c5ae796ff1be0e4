#include <gtest/gtest.h>

#include <memory>

#include "platform/core/MeshLevels.h"

namespace ts {
namespace {

MeshPtr Named(const char* name) {
  auto m = std::make_shared<MeshData>();
  m->name = name;
  return m;
}

TEST(MeshLevels, CopiesShareOneListUntilOneOfThemChangesIt) {
  const MeshPtr a = Named("a"), b = Named("b"), c = Named("c");
  MeshLevels original{a, b};
  MeshLevels copy = original;
  EXPECT_TRUE(copy.SharesListWith(original));
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0], a);
  EXPECT_EQ(copy.back(), b);

  // Growing, replacing or clearing a copy leaves the original (and its other copies) alone.
  MeshLevels grown = original;
  grown.push_back(c);
  MeshLevels replaced = original;
  replaced = {c};
  copy.clear();
  ASSERT_EQ(original.size(), 2u);
  EXPECT_EQ(original.back(), b);
  EXPECT_EQ(grown.size(), 3u);
  EXPECT_EQ(grown.back(), c);
  EXPECT_FALSE(grown.SharesListWith(original));
  EXPECT_EQ(replaced.size(), 1u);
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(copy.begin(), copy.end());

  // An empty list built from nothing reads as empty, like the default.
  EXPECT_TRUE(MeshLevels(std::vector<MeshPtr>{}).empty());
  int seen = 0;
  for (const MeshPtr& m : original) seen += m ? 1 : 0;
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace ts
