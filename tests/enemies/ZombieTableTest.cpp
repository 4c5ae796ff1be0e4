// The zombie table as the game reads it, and the zombie template built from it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/enemies/ZombiesConfigReader.h"
#include "content/models/ZombieModel.h"
#include "content/templates/Templates.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieLifebar.h"
#include "platform/animation/Animator.h"
#include "platform/core/Layers.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace ts {
namespace {

// Tests the zombie data from three sides: the table the game ships with, the reader's answers to
// small JSON texts built in memory, and the zombie template that carries the loaded table. The
// reader tests start from one good entry and change one thing at a time, so a refusal can be tied
// to that change. The template test then walks the object tree by child position and component.
// The variant count links the two halves: it is handed to the reader and also fixes how many model
// children the template must have.
constexpr int kVariants = ZombieModel::kVariantCount;

TEST(ZombieTable, TheGamesTableHasDistinctKindsAndOneForLevelOne) {
  std::string error;
  auto table = ZombiesConfigReader::Default(&error);
  ASSERT_TRUE(table) << error;
  const auto& kinds = table->zombiesConfig;
  ASSERT_GE(kinds.size(), 5u);
  // A set drops duplicates, so its size equals the number of kinds only when no two share a value.
  // Five kinds with two on the same mesh would give 4 against 5.
  std::set<int> meshes;
  std::set<float> sizes;
  int levelOne = 0;
  for (const ZombieConfig& k : kinds) {
    meshes.insert(k.meshIndex);
    sizes.insert(k.size);
    // The comparison adds 0 or 1, which makes this a count of the kinds available from level 1.
    // Both none and two would fail the check below.
    levelOne += k.minLevelAppearance == 1;
  }
  EXPECT_EQ(meshes.size(), kinds.size()) << "every kind has its own model";
  EXPECT_EQ(sizes.size(), kinds.size());
  EXPECT_EQ(levelOne, 1) << "one kind opens the game, the others join later";
}

TEST(ZombieTable, ABadTableIsOneMessageNamingTheEntryAndField) {
  const std::string good =
      R"("name": "A", "meshIndex": 1, "size": 1, "minLevelAppearance": 1, "health": 2,
         "loot": 1, "speed": 2, "angularSpeed": 120, "acceleration": 8)";
  // Wraps the entries in the top-level object the reader expects. An empty argument therefore
  // gives valid JSON with an empty list, which is a different failure from text that is cut off.
  auto table = [](const std::string& entries) { return "{\"zombiesConfig\": [" + entries + "]}"; };
  // The error is a fragment that the message must contain, not the whole message. The case with
  // two identical entries expects success: the reader accepts repeated kinds, and only the first
  // test demands distinct ones of the game's own table.
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {table("{" + good + "}"), ""},
      {"{\"zombiesConfig\": [", "z.json: not valid JSON"},
      {table(""), "holds no zombie kind"},
      {table("{" + good + ", \"colour\": 1}"),
       "entry zombiesConfig[0] (\"A\"): unknown field \"colour\""},
      {table(R"({"name": "B", "meshIndex": 1})"),
       "entry zombiesConfig[0] (\"B\"): field \"size\": missing"},
      {table("{" + good + "}, {" + good + "}"), ""},
      {"{\"kinds\": []}", "unknown top-level field \"kinds\""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto t = ZombiesConfigReader::Parse(c.text, "z.json", kVariants, error);
    if (*c.error == 0) {
      EXPECT_TRUE(t) << c.text << " → " << error;
    } else {
      EXPECT_FALSE(t) << c.text;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " → " << error;
    }
  }
  // Values out of range, each in a table that is otherwise good.
  struct Field {
    // The replacement is raw JSON text, so a case can change the type as well as the value: 2.5
    // for a whole number, or 3 where a string belongs. String replacements bring their own quotes.
    const char* field;
    const char* bad;
  } fields[] = {{"meshIndex", "0"},    {"meshIndex", "9"},
                {"size", "0"},         {"minLevelAppearance", "51"},
                {"health", "0"},       {"health", "31"},
                {"loot", "-1"},        {"speed", "0"},
                {"angularSpeed", "0"}, {"acceleration", "1e9"},
                {"health", "2.5"},     {"name", "\"\""},
                {"name", "3"}};
  for (const Field& f : fields) {
    std::string entry = good;
    const std::string key = std::string("\"") + f.field + "\": ";
    // Points just past the colon and space, at the first character of the value. The key must
    // occur in the good entry, or this position would be meaningless.
    const size_t at = entry.find(key) + key.size();
    // Overwrites up to the next comma. The last field, acceleration, has none: the search gives
    // npos, and replace cuts the huge length down to the end of the string.
    entry.replace(at, entry.find_first_of(",", at) - at, f.bad);
    std::string error;
    EXPECT_FALSE(ZombiesConfigReader::Parse(table("{" + entry + "}"), "z.json", kVariants, error))
        << f.field << " = " << f.bad;
    // The quoted field name must be in the message, so a refusal for another reason does not pass.
    // A level of 51 also leaves no kind for level 1, yet the message has to name the field.
    EXPECT_NE(error.find(std::string("field \"") + f.field + "\""), std::string::npos)
        << f.field << " = " << f.bad << " → " << error;
  }
  // Every kind joining later leaves level 1 without zombies.
  std::string late = good;
  // 23 is the length of the searched text including its digit, so the whole pair is swapped and
  // the comma after it stays.
  late.replace(late.find("\"minLevelAppearance\": 1"), 23, "\"minLevelAppearance\": 2");
  std::string error;
  EXPECT_FALSE(ZombiesConfigReader::Parse(table("{" + late + "}"), "z.json", kVariants, error));
  EXPECT_NE(error.find("no zombie kind has minLevelAppearance 1"), std::string::npos) << error;
  EXPECT_FALSE(ZombiesConfigReader::Read("/nonexistent/zombies.json", kVariants, error));
  EXPECT_NE(error.find("cannot read the file"), std::string::npos) << error;
}

TEST(ZombieTable, TheTemplateHasTheLayoutZombiesExpect) {
  Zombie* zombie = Templates::ZombieTemplate();
  ASSERT_TRUE(zombie);
  ASSERT_TRUE(zombie->zombiesConfig);
  EXPECT_GE(zombie->zombiesConfig->zombiesConfig.size(), 5u) << "read from the game's table";
  GameObject* root = zombie->gameObject();
  EXPECT_EQ(root->Tag(), "Enemy");
  EXPECT_EQ(root->Layer(), Layers::NameToLayer("Enemy"));
  auto* body = root->GetComponent<CapsuleCollider>();
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->isTrigger);
  ASSERT_TRUE(root->GetComponent<Rigidbody>());
  EXPECT_TRUE(root->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_TRUE(root->GetComponent<NavMeshAgent>());
  EXPECT_TRUE(root->GetComponent<AudioSource>());
  Animator* anim = root->GetComponentInChildren<Animator>(true);
  ASSERT_TRUE(anim);
  for (const char* p : {"idle", "dead", "deathType", "eat"})
    EXPECT_TRUE(anim->HasParameter(p)) << p;

  // The model holder must be the first child, because it is fetched by position here and in the
  // running-level tests. Adding another child before it would break them.
  GameObject* models = root->GetChild(0);
  EXPECT_EQ(models->Tag(), "EnemyTap");
  EXPECT_EQ(models->Layer(), Layers::NameToLayer("EnemyTap"));
  ASSERT_TRUE(models->GetComponent<CapsuleCollider>());
  EXPECT_TRUE(models->GetComponent<CapsuleCollider>()->isTrigger);
  // Child 0 is shared and the variants follow from 1, so a meshIndex is directly a child position
  // and the highest one equals the variant count.
  EXPECT_EQ(models->transform().ChildCount(), kVariants + 1)
      << "the shared child and every variant";
  for (const ZombieConfig& k : zombie->zombiesConfig->zombiesConfig)
    EXPECT_LT(k.meshIndex, models->transform().ChildCount()) << k.name;

  ZombieLifebar* bar = zombie->m_lifeBar.get();
  ASSERT_TRUE(bar);
  // The bar hangs from the root and not from the model holder, beside the variants' parent.
  EXPECT_EQ(bar->gameObject()->transform().Parent(), &root->transform());
  ASSERT_TRUE(bar->m_lifebarSegmentPrefab);
  EXPECT_TRUE(bar->m_lifebarSegmentPrefab->GetComponent<MeshRenderer>());
  EXPECT_EQ(bar->SegmentCount(), 0) << "segments are made per zombie";

  // The effects remove themselves when they are done.
  ASSERT_TRUE(zombie->m_deathParticles);
  for (const GameObject* effect :
       {zombie->m_deathParticles.get(), Templates::Find(Templates::SPAWNER_WARNING),
        Templates::Find(Templates::ENEMY_SPAWN_PARTICLES),
        Templates::Find(Templates::DESTROYED_PARTICLES)}) {
    ASSERT_TRUE(effect);
    auto* ps = effect->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps) << effect->Name();
    EXPECT_TRUE(ps->playOnAwake);
    // The stop action below comes into play only when the system ends, which a looping one would
    // not do by itself.
    EXPECT_FALSE(ps->loop);
    EXPECT_EQ(ps->stopAction, ParticleSystem::StopAction::Destroy) << effect->Name();
  }
}

}  // namespace
}  // namespace ts
