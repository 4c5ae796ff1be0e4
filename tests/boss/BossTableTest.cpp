// The boss table as the game reads it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/boss/BossModel.h"
#include "content/boss/BossesConfigReader.h"

namespace ts {
namespace {

// Checks the five-record boss table from two sides: the game's own must load and grow harder from
// record to record, and damaged ones must be refused. The damaged tables are mostly JSON text
// built from one good entry, with a single thing wrong in each. A refusal is a false result
// together with a message in `error`, and the tests look for part of that message.
constexpr int kModels = BossModel::kModelCount;

TEST(BossTable, TheGamesTableHasOneDistinctBossPerBossLevelGrowingHarder) {
  std::string error;
  auto table = BossesConfigReader::Default(&error);
  ASSERT_TRUE(table) << error;
  const auto& bosses = table->bossesConfig;
  ASSERT_EQ(bosses.size(), 5u);
  std::set<int> models;
  for (size_t i = 0; i < bosses.size(); ++i) {
    models.insert(bosses[i].meshIndex);
    // Health must rise strictly, so two equal neighbours fail; record 0 has nothing before it to
    // compare with.
    if (i > 0) {
      EXPECT_GT(bosses[i].health, bosses[i - 1].health) << "boss " << i;
    }
  }
  EXPECT_EQ(models.size(), 5u) << "every boss has its own model";
}

TEST(BossTable, ABadTableIsOneMessageNamingTheEntryAndField) {
  // Every key is followed by a colon and one space, which the field loop below relies on to find
  // the value.
  const std::string good =
      R"("name": "A", "meshIndex": 1, "health": 50, "loot": 10, "speed": 2, "acceleration": 6,
         "actionFrequencyInit": 5, "actionFrequencyRepeat": 3, "distanceToPlayerTeleport": 30,
         "distanceEnemySpawn": 6, "numEnemiesPerSpawning": 4)";
  // One entry under test plus `copies` good ones: the default 4 gives the five records a table
  // needs, 3 gives four and 5 gives six.
  auto table = [&](const std::string& first, int copies = 4) {
    std::string s = "{\"bossesConfig\": [{" + first + "}";
    for (int i = 0; i < copies; ++i) s += ", {" + good + "}";
    return s + "]}";
  };
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {table(good), ""},
      {"{\"bossesConfig\": [", "b.json: not valid JSON"},
      {table(good, 3), "holds 4 bosses; it needs 5"},
      {table(good, 5), "holds 6 bosses"},
      {table(good + ", \"colour\": 1"), "entry bossesConfig[0] (\"A\"): unknown field \"colour\""},
      {table(R"("name": "B", "meshIndex": 1)"),
       "entry bossesConfig[0] (\"B\"): field \"health\": missing"},
      {"{\"bosses\": []}", "unknown top-level field \"bosses\""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto t = BossesConfigReader::Parse(c.text, "b.json", kModels, error);
    // An empty expected error marks the text that must parse. Its five entries all use model 1, so
    // Parse accepts shared models; only the game's own table is held to distinct ones.
    if (*c.error == 0) {
      EXPECT_TRUE(t) << c.text << " → " << error;
    } else {
      EXPECT_FALSE(t) << c.text;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " → " << error;
    }
  }
  struct Field {
    const char* field;
    const char* bad;
  } fields[] = {{"meshIndex", "0"},
                {"meshIndex", "6"},
                {"health", "0"},
                {"health", "2.5"},
                {"loot", "-1"},
                {"speed", "0"},
                {"acceleration", "1e9"},
                {"actionFrequencyInit", "-1"},
                {"actionFrequencyRepeat", "0"},
                {"distanceEnemySpawn", "-1"},
                {"numEnemiesPerSpawning", "13"},
                {"name", "\"\""}};
  for (const Field& f : fields) {
    std::string entry = good;
    const std::string key = std::string("\"") + f.field + "\": ";
    const size_t at = entry.find(key) + key.size();
    // The value runs from the key to the next comma, so `"health": 50,` becomes `"health": 2.5,`.
    // numEnemiesPerSpawning comes last with no comma after it, and its value runs to the end of
    // the entry.
    const size_t end = entry.find_first_of(",", at);
    entry.replace(at, (end == std::string::npos ? entry.size() : end) - at, f.bad);
    std::string error;
    EXPECT_FALSE(BossesConfigReader::Parse(table(entry), "b.json", kModels, error))
        << f.field << " = " << f.bad;
    EXPECT_NE(error.find(std::string("field \"") + f.field + "\""), std::string::npos)
        << f.field << " = " << f.bad << " → " << error;
  }
  std::string error;
  EXPECT_FALSE(BossesConfigReader::Read("/nonexistent/bosses.json", kModels, error));
  EXPECT_NE(error.find("cannot read the file"), std::string::npos) << error;
}

}  // namespace
}  // namespace ts
