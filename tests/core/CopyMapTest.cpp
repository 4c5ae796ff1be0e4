#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/detail/CopyMap.h"

namespace ts {
namespace {

// Far more objects than announced: the table grows and keeps every entry; objects never
// inserted (and null) are not found.
TEST(CopyMap, FindsEveryInsertedObjectWhenMoreComeThanAnnounced) {
  Scene scene("map", Scene::Kind::TemplateStore);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 300; ++i) objects.push_back(scene.CreateObject("o"));
  for (size_t announced : {size_t{0}, size_t{3}, size_t{300}}) {
    detail::CopyMap map(announced);
    for (size_t i = 0; i + 1 < objects.size(); ++i) map.Insert(objects[i], objects[i + 1]);
    map.Insert(objects[0], objects[5]);  // replaced, not added
    EXPECT_EQ(map.Size(), objects.size() - 1);
    EXPECT_EQ(map.Find(objects[0]), objects[5]);
    for (size_t i = 1; i + 1 < objects.size(); ++i) ASSERT_EQ(map.Find(objects[i]), objects[i + 1]);
    EXPECT_EQ(map.Find(objects.back()), nullptr);
    EXPECT_EQ(map.Find(nullptr), nullptr);
  }
  EXPECT_EQ(detail::CopyMap().Find(objects[0]), nullptr);
}

}  // namespace
}  // namespace ts
