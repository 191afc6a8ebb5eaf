/*
 * Reads snippets and collections from JSON, writes them back, and checks trigger texts and the
 * built-in starter collection. In reading, a missing or null key takes its default and an unknown
 * key is ignored, but one value of the wrong type makes the whole document fail. Writing puts out
 * every key, so what was filled in at reading, fresh ids included, is fixed from then on. The
 * store tests take the same records through a real file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/uuid_form.hpp"

#include <fstream>
#include <regex>

#include "content/snippet.hpp"
#include "foundation/json_file_store.hpp"
#include "foundation/json_read.hpp"
#include "foundation/text.hpp"
#include "support/temp_folder.hpp"

using vesk::testing::isUpperCaseUUID;

using namespace vesk;
using ::testing::ElementsAre;

namespace {

// Callers compare the result without regard to order, so only the set of keys matters.
std::vector<std::string> keysOf(const json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

}  // namespace

TEST(SnippetDecoding, EmptyObjectTakesEveryDefaultWithAFreshId) {
  // Decoded twice because the default id is generated: two empty objects must not share one.
  auto first = json::object().get<Snippet>();
  auto second = json::object().get<Snippet>();
  EXPECT_TRUE(isUpperCaseUUID(first.id)) << first.id;
  EXPECT_TRUE(isUpperCaseUUID(second.id)) << second.id;
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(first.name, "");
  EXPECT_EQ(first.keyword, "");
  EXPECT_EQ(first.content, "");
  EXPECT_TRUE(first.isEnabled);
  EXPECT_TRUE(first.autoExpands);
  EXPECT_FALSE(first.createdByAgent);
  EXPECT_FALSE(first.pendingReview);

  auto collection = json::object().get<SnippetCollection>();
  EXPECT_TRUE(isUpperCaseUUID(collection.id)) << collection.id;
  // Unlike a snippet, whose name defaults to empty, a collection has a default name.
  EXPECT_EQ(collection.name, "Snippets");
  EXPECT_EQ(collection.prefix, "");
  EXPECT_EQ(collection.suffix, "");
  EXPECT_TRUE(collection.isEnabled);
  EXPECT_TRUE(collection.excludedBundleIDs.empty());
  EXPECT_TRUE(collection.snippets.empty());
}

TEST(SnippetDecoding, NullTakesTheDefaultAndPresentValuesAreKept) {
  auto snippet = json::parse(R"({"id":"s1","name":"Sig","keyword":"sig","content":"Best, {fill:Name}",
                                 "isEnabled":null,"autoExpands":false,"createdByAgent":true,
                                 "pendingReview":true,"unknownKey":[1,2]})")
                     .get<Snippet>();
  // "isEnabled" was null and comes out true, its default, while the three other flags keep the
  // values given.
  EXPECT_EQ(snippet, (Snippet{"s1", "Sig", "sig", "Best, {fill:Name}", true, false, true, true}));

  auto collection = json::parse(R"({"id":"c1","name":null,"prefix":";","snippets":[{"id":"a"},{}],
                                    "excludedBundleIDs":["org.gnome.Terminal.desktop"]})")
                        .get<SnippetCollection>();
  EXPECT_EQ(collection.id, "c1");
  EXPECT_EQ(collection.name, "Snippets");
  EXPECT_EQ(collection.prefix, ";");
  EXPECT_THAT(collection.excludedBundleIDs, ElementsAre("org.gnome.Terminal.desktop"));
  ASSERT_EQ(collection.snippets.size(), 2u);
  EXPECT_EQ(collection.snippets[0].id, "a");
  // The empty object in the list is a valid snippet and gets its own id.
  EXPECT_TRUE(isUpperCaseUUID(collection.snippets[1].id));
}

TEST(SnippetDecoding, AValueOfTheWrongTypeFailsTheWholeFile) {
  // One bad value is enough, however deep it sits. In the second text the first collection is
  // sound, yet it is not returned either.
  const char* files[] = {
      R"([{"snippets":[{"isEnabled":"yes"}]}])",
      R"([{"id":"ok"},{"prefix":7}])",
      R"([{"excludedBundleIDs":"com.example"}])",
      R"([{"excludedBundleIDs":[1]}])",
      R"([{"snippets":{}}])",
      R"([{"snippets":["text"]}])",
      R"({"id":"not a list"})",
  };
  for (const char* file : files) {
    EXPECT_ANY_THROW(json::parse(file).get<std::vector<SnippetCollection>>()) << file;
  }

  vesk::testing::TempFolder folder;
  { std::ofstream(folder / "snippets.json") << files[0]; }
  // The store turns the decoding error into an empty result, and the unreadable file is afterwards
  // found under the name with ".corrupt" added.
  JSONFileStore<std::vector<SnippetCollection>> store("snippets.json", folder.path());
  EXPECT_FALSE(store.load());
  EXPECT_TRUE(std::filesystem::exists(folder / "snippets.json.corrupt"));
}

TEST(SnippetDecoding, ReadingSnippetBySnippetAgreesWithReadingTheWholeFile) {
  // Shapes that could lead a snippet-by-snippet reader astray: a "snippets" key inside an
  // unrelated object, objects in a list that is not the snippet list, a collection nested one
  // array too deep, and a document whose last bracket is missing.
  const char* files[] = {
      // Read alike.
      R"([])",
      R"([{"id":"c1","snippets":[{"id":"a","content":"x"},{"id":"b"}]},{"id":"c2"},{"id":"c3","snippets":null},
          {"id":"c4","snippets":[]},{"id":"c5","name":"Last","snippets":[{"id":"z","keyword":"k"}]}])",
      R"([{"id":"c1","other":{"snippets":[{"id":"not one of them"}]},"snippets":[{"id":"a"}]}])",
      // Refused alike.
      R"([{"snippets":[{"id":"a"},{"isEnabled":"yes"}]}])",
      R"([{"snippets":[[]]}])",
      R"([{"snippets":["text"]}])",
      R"([{"snippets":{"id":"a"}}])",
      R"([{"excludedBundleIDs":[{"id":"a"}]}])",
      R"([[{"snippets":[{"id":"a"}]}]])",
      R"({"snippets":[{"id":"a"}]})",
      R"([{"snippets":[{"id":"a"}]})",
  };
  for (const char* file : files) {
    // Both stay empty when decoding throws, so two refusals compare equal here; the error texts
    // then have to match as well, which also catches one reader failing for another reason.
    std::optional<std::vector<SnippetCollection>> whole, bySnippet;
    std::string wholeError, bySnippetError;
    try {
      whole = parseJson(file).get<std::vector<SnippetCollection>>();
    } catch (const std::exception& e) {
      wholeError = e.what();
    }
    try {
      bySnippet = decodeDocument(file, DocumentOf<std::vector<SnippetCollection>>{});
    } catch (const std::exception& e) {
      bySnippetError = e.what();
    }
    EXPECT_EQ(bySnippet, whole) << file;
    EXPECT_EQ(bySnippetError, wholeError) << file;
  }
}

TEST(SnippetEncoding, WritesEveryKeyAlsoThoseThatWereMissing) {
  auto collection = json::parse(R"({"snippets":[{}]})").get<SnippetCollection>();
  json written = collection;
  // The source had only "snippets" with an empty object in it, so each other key must come from a
  // default.
  EXPECT_THAT(keysOf(written), ::testing::UnorderedElementsAre("id", "name", "prefix", "suffix", "isEnabled",
                                                               "excludedBundleIDs", "snippets"));
  EXPECT_THAT(keysOf(written["snippets"][0]),
              ::testing::UnorderedElementsAre("id", "name", "keyword", "content", "isEnabled", "autoExpands",
                                              "createdByAgent", "pendingReview"));
  EXPECT_EQ(written["snippets"][0]["id"], collection.snippets[0].id) << "the fresh id is what gets written";
}

TEST(SnippetStore, EveryRecordComesBackEqualFromTheFile) {
  // The flags here and in the snippet below are the reverse of their defaults: a field lost on the
  // way would come back as its default and break the equality. The content adds a line break,
  // quotes and a backslash, which JSON has to escape.
  SnippetCollection custom{"c-1", "Work \u00E9", "", "!", false, {"org.keepassxc.KeePassXC.desktop", "x"}, {}};
  custom.snippets.push_back(Snippet{"s-1", "Sig", "sig", "Line 1\nLine \"2\" \\ {cursor}", false, false, true, true});
  custom.snippets.push_back(Snippet{});
  std::vector<SnippetCollection> collections{SnippetCollection::starter(), custom, SnippetCollection{}};

  vesk::testing::TempFolder folder;
  JSONFileStore<std::vector<SnippetCollection>>("snippets.json", folder.path()).save(collections);
  // A second store object does the loading, so the records must come from the file and not from
  // anything the first one holds.
  auto loaded = JSONFileStore<std::vector<SnippetCollection>>("snippets.json", folder.path()).load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, collections);
}

TEST(SnippetCollectionTriggerText, JoinsPrefixKeywordAndSuffix) {
  SnippetCollection collection{"c", "C", ";", "!", false, {}, {}};
  Snippet snippet{"s", "", "sig", "", false, false, false, false};
  EXPECT_EQ(collection.expansionText(snippet), ";sig!") << "flags play no part";
  snippet.keyword = "";
  // Without a keyword there is no trigger, even though the prefix and suffix alone would make
  // ";!".
  EXPECT_EQ(collection.expansionText(snippet), std::nullopt);
  collection.prefix = collection.suffix = "";
  snippet.keyword = "x";
  EXPECT_EQ(collection.expansionText(snippet), "x");
}

TEST(StarterCollection, HoldsTheSixEverydaySnippets) {
  const auto& starter = SnippetCollection::starter();
  // Compares addresses, not contents: each call must return the same object.
  EXPECT_EQ(&starter, &SnippetCollection::starter()) << "built once and shared";
  EXPECT_EQ(starter.id, "starter");
  EXPECT_EQ(starter.name, "Everyday");
  EXPECT_EQ(starter.prefix, ";");
  EXPECT_EQ(starter.suffix, "");
  EXPECT_TRUE(starter.isEnabled);
  EXPECT_TRUE(starter.excludedBundleIDs.empty());

  std::vector<std::string> ids, triggers;
  for (const auto& snippet : starter.snippets) {
    ids.push_back(snippet.id);
    // The "-" stands in for a snippet without a trigger, so it would show up in the list instead
    // of shifting the others.
    triggers.push_back(starter.expansionText(snippet).value_or("-"));
    EXPECT_TRUE(snippet.isEnabled && snippet.autoExpands && !snippet.createdByAgent && !snippet.pendingReview);
  }
  EXPECT_THAT(ids, ElementsAre("starter-date", "starter-iso", "starter-time", "starter-shrug", "starter-uuid",
                               "starter-reply"));
  EXPECT_THAT(triggers, ElementsAre(";date", ";iso", ";time", ";shrug", ";uuid", ";ty"));
  EXPECT_EQ(starter.snippets[0].name, "Today's date");
  EXPECT_EQ(starter.snippets[0].content, "{date:d MMMM yyyy}");
  EXPECT_EQ(starter.snippets[2].content, "{time:short}");

  const auto& shrug = starter.snippets[3].content;
  // Characters, not bytes: in UTF-8 the two macrons take 2 bytes each and the katakana 3, so the
  // string is 13 bytes long.
  EXPECT_EQ(text::characterCount(shrug), 9u);
  EXPECT_EQ(shrug, "\u00AF\\_(\u30C4)_/\u00AF");

  const auto& reply = starter.snippets[5].content;
  EXPECT_EQ(reply, "Hi {fill:Name},\n\nThanks for getting in touch. {cursor}\n\nCheers");
  // Placeholders count as written and line breaks count too: 15 for the greeting line, 2 breaks,
  // 37 for the middle line, 2 breaks and 6 for the last word.
  EXPECT_EQ(text::characterCount(reply), 62u);
}
