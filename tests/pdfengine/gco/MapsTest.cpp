/*
 * Exercises the maps keyed by strings and by integers, the string set, and the index that numbers
 * texts. Values are untyped pointers: most tests store small numbers cast to pointers, while the
 * owning maps get reference-counted objects whose counts show who released what. Iterators are
 * objects of their own, standing on the first entry once made, and are released before their map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "pdfengine/gco/stringmap.h"
#include "pdfengine/gco/strmap.h"
#include "pdfengine/gco/valmap.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using MapsTest = testsupport::EngineFixture;

// A null key ends the walk, so an empty map gives an empty list. The empty string is a valid key
// with a pointer that is not null, and does not stop the loop.
std::vector<std::string> Keys(StrMap* map) {
  std::vector<std::string> keys;
  StrMapIterator* walk = StrMapIterator::New(map);
  for (; walk->Key(); walk->Next()) keys.push_back(walk->Key());
  walk->Release();
  return keys;
}

// Makes a recognisable value that is never dereferenced. Callers avoid 0, because a null value
// could not be told from a missing key.
void* Word(intptr_t n) { return reinterpret_cast<void*>(n); }

TEST_F(MapsTest, KeysIterateInByteOrderWithPrefixesFirst) {
  // Runs the same checks with and without the first-byte table, which has to be chosen while the
  // map is still empty.
  for (bool table : {false, true}) {
    StrMap* map = StrMap::New();
    if (table) map->UseFirstByteTable();
    // Several keys are prefixes of others, and capitals sort before small letters by byte value.
    // Each key's value is its place counted from 1, so "AB" has 4 and "abcdefgh" has 6.
    const char* keys[] = {"b", "A", "a", "AB", "", "abcdefgh", "abcd", "abcdefgi", "abc"};
    for (size_t i = 0; i < std::size(keys); ++i) map->Set(keys[i], Word(static_cast<intptr_t>(i + 1)));
    EXPECT_EQ(map->Count(), 9);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"", "A", "AB", "a", "abc", "abcd", "abcdefgh", "abcdefgi", "b"}))
        << "first-byte table: " << table;
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(map->Get(keys[i]), Word(static_cast<intptr_t>(i + 1)));
    EXPECT_EQ(map->Get("ab"), nullptr);
    EXPECT_EQ(map->Get("abcdefg"), nullptr);
    EXPECT_EQ(map->Get("abcdefghi"), nullptr);
    // Only the first four bytes count as the key, so this finds "abcd", the seventh key.
    EXPECT_EQ(map->GetPairN("abcdXYZ", 4, nullptr), Word(7));

    // Both removed keys are prefixes of keys that stay, and those must remain reachable.
    map->Remove("A");
    map->Remove("abcd");
    map->Remove("missing");
    EXPECT_EQ(map->Get("AB"), Word(4));
    EXPECT_EQ(map->Get("abcdefgh"), Word(6));
    EXPECT_EQ(map->Get("A"), nullptr);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"", "AB", "a", "abc", "abcdefgh", "abcdefgi", "b"}));
    for (const char* key : {"", "AB", "a", "abc", "abcdefgh", "abcdefgi", "b"}) map->Remove(key);
    EXPECT_EQ(map->Count(), 0);
    EXPECT_EQ(Keys(map), std::vector<std::string>{});
    // A map emptied key by key must still accept new ones.
    map->Set("again", Word(1));
    EXPECT_EQ(Keys(map), std::vector<std::string>{"again"});
    map->Release();
  }
}

TEST_F(MapsTest, ManyKeysSurviveRandomRemovals) {
  StrMap* map = StrMap::New();
  std::vector<std::string> keys;
  // 7919 shares no factor with 1000, so the 600 numbers all differ (0, 919, 838 and so on) and no
  // Set replaces an earlier value.
  for (int i = 0; i < 600; ++i) keys.push_back("k" + std::to_string((i * 7919) % 1000));
  for (size_t i = 0; i < keys.size(); ++i) map->Set(keys[i].c_str(), Word(static_cast<intptr_t>(i + 1)));
  // Takes out every third key, 200 of 600, leaving 400 for the sorted comparison.
  for (size_t i = 0; i < keys.size(); i += 3) map->Remove(keys[i].c_str());
  std::vector<std::string> expected;
  for (size_t i = 0; i < keys.size(); ++i) {
    void* value = map->Get(keys[i].c_str());
    if (i % 3 == 0) {
      EXPECT_EQ(value, nullptr) << keys[i];
    } else {
      EXPECT_EQ(value, Word(static_cast<intptr_t>(i + 1))) << keys[i];
      expected.push_back(keys[i]);
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Keys(map), expected);
  map->Release();
}

TEST_F(MapsTest, OwningMapsReleaseReplacedValues) {
  StrMap* owning = StrMap::NewOwning();
  StrMap* plain = StrMap::New();
  Generic* first = gco_New<Generic>();
  Generic* second = gco_New<Generic>();
  first->AddRef();  // one reference for each map
  owning->Set("key", first);
  plain->Set("key", first);
  owning->Set("key", first);  // the same value: nothing released
  EXPECT_EQ(first->RefCount(), 2);
  // The plain map drops its pointer without a release, so first keeps both references.
  plain->Set("key", second);
  EXPECT_EQ(first->RefCount(), 2);
  owning->Set("key", second);
  EXPECT_EQ(first->RefCount(), 1);
  // The plain map still points to second after this, so its own release must not touch the values.
  owning->Release();  // releases second
  plain->Release();
  first->Release();

  StrMap* table = StrMap::New();
  table->Set("x", Word(1));
  table->UseFirstByteTable();  // a map with a key keeps its shape
  EXPECT_EQ(table->Get("x"), Word(1));
  table->Release();
}

TEST_F(MapsTest, StringSetInternsOnce) {
  StringSet* set = StringSet::New();
  const char* first = set->InternWith("name", Word(1));
  // The length of 4 cuts "name!" to "name", which is already in the set. The stored pointer comes
  // back and the value given first stays.
  const char* again = set->InternNWith("name!", 4, Word(2));
  EXPECT_EQ(first, again);
  EXPECT_EQ(set->SecondValueOf(first), Word(1));
  EXPECT_TRUE(set->Contains("name"));
  EXPECT_FALSE(set->Contains("nam"));
  set->Release();
}

TEST_F(MapsTest, StringMapFromLines) {
  // One pair results: the second line is a comment, and the third has no '=' and is left out.
  StringMap* map = StringMap::NewFromText("a = 1\n# b = 3\nb 2\n", '=', '#');
  EXPECT_EQ(map->Count(), 1);
  EXPECT_STREQ(map->GetText("a"), "1");
  map->SetPair("c", const_cast<char*>("copied"), nullptr);
  EXPECT_STREQ(map->GetText("c"), "copied");
  map->Release();

  // With a separator of 0 the key ends at the first blank, and the blanks inside the value are
  // kept.
  StringMap* blanks = StringMap::NewFromText("key value with words\n", 0, ';');
  EXPECT_STREQ(blanks->GetText("key"), "value with words");
  blanks->Release();
}

TEST_F(MapsTest, StringIndexNumbersTexts) {
  StringIndex* index = StringIndex::New();
  EXPECT_EQ(index->Add("zero"), 0);
  EXPECT_EQ(index->Add("one"), 1);
  // Setting past the end stretches the count to 4 and leaves index 2 without a text.
  index->SetAt(3, "three");
  EXPECT_EQ(index->Count(), 4);
  EXPECT_EQ(index->TextAt(2), nullptr);
  EXPECT_EQ(index->IndexOf("three"), 3);
  // Replacing a text also takes the old one out of the reverse lookup, as shortening the index
  // does below.
  index->SetAt(1, "uno");
  EXPECT_EQ(index->IndexOf("one"), -1);
  EXPECT_EQ(index->IndexOf("uno"), 1);
  index->SetCount(2);
  EXPECT_EQ(index->IndexOf("three"), -1);
  EXPECT_EQ(index->TextAt(5), nullptr);
  index->Release();
}

// Smallest on top does not mean sorted from left to right: 9 hangs to the left of 5. Code walking
// the nodes cannot expect the order of a plain search tree.
TEST_F(MapsTest, ValMapKeepsTheSmallestKeyOnTop) {
  ValMap* map = ValMap::New();
  map->Set(5, Word(50));
  map->Set(3, Word(30));
  map->Set(9, Word(90));
  const ValMapNode* root = map->Root();
  EXPECT_EQ(root->key, 3);
  ASSERT_NE(root->right, nullptr);
  EXPECT_EQ(root->right->key, 5);
  ASSERT_NE(root->right->left, nullptr);
  EXPECT_EQ(root->right->left->key, 9);
  EXPECT_EQ(map->Get(4), nullptr);
  // Removes the root, after which both entries below it must still be found.
  map->Remove(3);
  EXPECT_EQ(map->Get(5), Word(50));
  EXPECT_EQ(map->Get(9), Word(90));
  EXPECT_EQ(map->Count(), 2);

  // Key 0 gets the value 1, since Word(0) would be null; the check on the next line leaves that
  // key out for this reason.
  for (int32_t key : {-7, 1000000, 12, 0, -2000000000, 64}) map->Set(key, Word(key == 0 ? 1 : key));
  for (int32_t key : {-7, 1000000, 12, -2000000000, 64}) EXPECT_EQ(map->Get(key), Word(key));
  int seen = 0;
  ValMapIter* walk = ValMapIter::New(map);
  // The iterator already stands on an entry, so it is counted before moving on. The test of Count
  // keeps an empty map from being counted as one.
  for (int more = 1; more && map->Count(); more = walk->Next()) ++seen;
  walk->Release();
  EXPECT_EQ(seen, map->Count());
  EXPECT_EQ(FatalOf([map] { map->Clone(); }), "unimplemented");
  map->Release();
}

// Of the two references one goes to the map with key 1. Overwriting through the iterator releases
// it, and the other is then handed over with key 2, so the map's release drops the last one and
// the test needs no release of its own.
TEST_F(MapsTest, OwningValMapReleasesItsValues) {
  ValMap* map = ValMap::NewOwning();
  Generic* value = gco_New<Generic>();
  value->AddRef();
  map->Set(1, value);
  // The iterator lives in this array, which must be suitably aligned and outlast it.
  alignas(ValMapIter) unsigned char memory[sizeof(ValMapIter)];
  ValMapIter* walk = ValMapIter::NewIn(memory, map);
  ASSERT_EQ(walk->Key(), 1);
  walk->SetValue(nullptr);
  EXPECT_EQ(value->RefCount(), 1);
  walk->Release();
  map->Set(2, value);
  map->Release();
}

}  // namespace
}  // namespace pdfengine
